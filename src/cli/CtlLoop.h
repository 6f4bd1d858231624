#pragma once
// Small helpers the hnxctl verbs share.

#include <QByteArray>
#include <functional>

// Writes Line and a line end to stdout (data goes to stdout, messages to stderr).
void CtlPrint(const QByteArray& Line);

// Runs the event loop until Done holds or Ms pass; false on time-out.
// Tick, when given, runs on every turn (a progress display).
bool CtlRunUntil(const std::function<bool()>& Done, int Ms, const std::function<void()>& Tick = {});

// From now on Ctrl-C (SIGINT) only sets a flag: CtlRunUntil then returns (false) and the
// verb ends as it would at its time's end, keeping what it collected.
void CtlCatchInterrupt();
bool CtlInterrupted();
// The status of a run ended by Ctrl-C, as a shell reports one.
inline constexpr int ExitInterrupted = 130;

// A Tick for CtlRunUntil that shows the seconds passed of Seconds under Task.
std::function<void()> CtlSecondsProgress(const char* Task, int Seconds);
