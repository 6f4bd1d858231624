/*
 * Sends hnxctl's messages, questions and progress to stderr. PrintError keeps every error for the
 * failure report, and TCtlUI also keeps each message it shows, which the verbs read to tell
 * whether a failure was already explained. The quiet flag mutes notes and progress, never errors.
 */
#include "cli/CtlUI.h"

#include <cstdio>
#include <unistd.h>

namespace {
bool Quiet = false;
QStringList Errors;

void Print(const QString& Text) {
    std::fprintf(stderr, "hnxctl: %s\n", qPrintable(Text));
    std::fflush(stderr);
}
} // namespace

void PrintError(const QString& Text) {
    QString t = Text;
    // CRLF is replaced first and a lone CR after it; the other order would turn each CRLF into two
    // breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
    Errors << t;
    Print(t);
}

void PrintNote(const QString& Text) {
    if (!Quiet) Print(Text);
}

void SetCtlQuiet(bool Q) {
    Quiet = Q;
}

bool CtlQuiet() {
    return Quiet;
}

const QStringList& CtlErrors() {
    return Errors;
}

void TCtlUI::ShowMessage(const QString& Text) {
    Messages << Text;
    PrintError(Text);
}

void TCtlUI::ShowWarning(const QString& Title, const QString& Text) {
    ShowMessage(Title + QStringLiteral(": ") + Text);
}

bool TCtlUI::AskYesNo(const QString& Text) {
    if (Yes) {
        PrintNote(Text + QStringLiteral(" Yes (--yes)"));
        return true;
    }
    // Without a terminal on stdin nothing is read, and the answer is No.
    if (!isatty(STDIN_FILENO)) {
        PrintError(Text + QStringLiteral(" No (--yes answers Yes)"));
        return false;
    }
    QString t = Text;
    t.replace('\r', '\n');
    std::fprintf(stderr, "hnxctl: %s [y/N] ", qPrintable(t));
    std::fflush(stderr);
    char line[16] = {};
    // End of input is No. Only a first character of y or Y is Yes, so "yes" agrees while an empty
    // line or "n" do not.
    if (!std::fgets(line, sizeof line, stdin)) return false;
    return line[0] == 'y' || line[0] == 'Y';
}

void TCtlUI::StartFirmwareUpdate() {
    if (UpdateVerb) return;
    ShowMessage(QStringLiteral("Run 'hnxctl update' to update the firmware."));
}

void TCtlUI::ShowProgress(const QString& Task, int Position, int Max) {
    CtlShowProgress(Task, Position, Max);
}

void TCtlUI::HideProgress() {
    CtlHideProgress();
}

namespace {
QString LastTask;
int LastTenth = -1;
bool BarShown = false;
} // namespace

void CtlShowProgress(const QString& Task, int Position, int Max) {
    if (Quiet) return;
    // For example, Position 37 of Max 120 gives 370/120 = 3, shown as 30%, and a bar of 37*30/120
    // = 9 marks; a Max of 0 shows 0.
    const int tenth = Max > 0 ? qBound(0, Position * 10 / Max, 10) : 0;
    if (isatty(STDERR_FILENO)) {
        const int width = 30, filled = Max > 0 ? qBound(0, Position * width / Max, width) : 0;
        std::fprintf(stderr, "\r[%s%s] %3d%% %-24s", QByteArray(filled, '#').constData(),
                     QByteArray(width - filled, '.').constData(), tenth * 10, qPrintable(Task));
        BarShown = true;
    } else if (Task != LastTask || tenth != LastTenth) {
        std::fprintf(stderr, "hnxctl: %s %d/%d\n", qPrintable(Task), Position, Max);
    }
    std::fflush(stderr);
    LastTask = Task;
    LastTenth = tenth;
}

void CtlHideProgress() {
    if (BarShown) std::fputc('\n', stderr);
    BarShown = false;
    LastTask.clear();
    LastTenth = -1;
}
