#include "cli/CtlUI.h"

#include <cstdio>
#include <unistd.h>

void PrintError(const QString& Text) {
    QString t = Text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
    std::fprintf(stderr, "hnxctl: %s\n", qPrintable(t));
    std::fflush(stderr);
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
        PrintError(Text + QStringLiteral(" Yes (--yes)"));
        return true;
    }
    if (!isatty(STDIN_FILENO)) {
        PrintError(Text + QStringLiteral(" No (--yes answers Yes)"));
        return false;
    }
    QString t = Text;
    t.replace('\r', '\n');
    std::fprintf(stderr, "hnxctl: %s [y/N] ", qPrintable(t));
    std::fflush(stderr);
    char line[16] = {};
    if (!std::fgets(line, sizeof line, stdin)) return false;
    return line[0] == 'y' || line[0] == 'Y';
}

void TCtlUI::StartFirmwareUpdate() {
    ShowMessage(QStringLiteral("hnxctl does not update firmware; use HNX-Config3."));
}
