#pragma once
// What the simulator received from the tool, with time stamps: kept in memory for tests
// and, when a file is given, written out line by line as it arrives.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <deque>

// One line received from the tool.
struct TSimTranscriptEntry {
    qint64 Ms = 0;     // milliseconds since the simulator was created
    QByteArray Line;   // as received, without CR LF
    QByteArray Reject; // why it was refused; empty when accepted
    QByteArray Link;   // "tcp", "udp" or "pty"
};

class TSimTranscript {
public:
    // The oldest entries give way beyond this many, so a long run stays in bounded memory.
    static constexpr qsizetype MaxEntries = 100000;

    // Path empty: memory only. False with the reason in Error when the file cannot be opened.
    bool Open(const QString& Path, QString* Error);
    void Add(const TSimTranscriptEntry& E);
    QList<TSimTranscriptEntry> Entries() const;
    void Clear() { List.clear(); }

    // "<ms>\t<link>\t<line>", and "\t! <reason>" after a refused line.
    static QByteArray Format(const TSimTranscriptEntry& E);

private:
    std::deque<TSimTranscriptEntry> List;
    QFile File;
};
