#pragma once
// Small helpers the hnxctl verbs share.

#include <QByteArray>
#include <functional>

// Writes Line and a line end to stdout (data goes to stdout, messages to stderr).
void CtlPrint(const QByteArray& Line);

// Runs the event loop until Done holds or Ms pass; false on time-out.
bool CtlRunUntil(const std::function<bool()>& Done, int Ms);
