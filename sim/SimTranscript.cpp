/*
 * Keeps every received line in a deque capped at MaxEntries. Once Open has been given a path, it
 * also appends each line's formatted text to that file and flushes it as it arrives.
 */
#include "sim/SimTranscript.h"

bool TSimTranscript::Open(const QString& Path, QString* Error) {
    if (Path.isEmpty()) return true;
    File.setFileName(Path);
    if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (Error) *Error = QStringLiteral("%1: %2").arg(Path, File.errorString());
        return false;
    }
    return true;
}

QByteArray TSimTranscript::Format(const TSimTranscriptEntry& E) {
    QByteArray s = QByteArray::number(E.Ms) + '\t' + E.Link + '\t' + E.Line;
    if (!E.Reject.isEmpty()) s += "\t! " + E.Reject;
    return s + '\n';
}

void TSimTranscript::Add(const TSimTranscriptEntry& E) {
    List.push_back(E);
    // Dropping from the front after each push keeps only the newest MaxEntries in memory, while
    // the file still gets every line.
    if (static_cast<qsizetype>(List.size()) > MaxEntries) List.pop_front();
    if (File.isOpen()) {
        File.write(Format(E));
        File.flush();
    }
}

QList<TSimTranscriptEntry> TSimTranscript::Entries() const {
    return QList<TSimTranscriptEntry>(List.begin(), List.end());
}
