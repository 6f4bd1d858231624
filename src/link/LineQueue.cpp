#include "link/LineQueue.h"

#include <algorithm>
#include <chrono>
#include <cstring>

void TLineAssembler::Feed(const char* Data, qsizetype Count, QList<QByteArray>& Lines) {
    const char* p = Data;
    const char* const end = Data + Count;
    while (p < end) {
        switch (State) {
        case stIdle: {
            // Skip to the next start character.
            while (p < end && *p != '$' && *p != '!' && *p != '\\')
                ++p;
            if (p == end) return;
            // A line that lies wholly in this read is copied once, straight into the line
            // that is queued; only a line split over reads goes through Sent.
            const char* const s = p;
            const qsizetype look = std::min<qsizetype>(end - s, MaxLineLength + 1);
            const char* cr = static_cast<const char*>(std::memchr(s, '\r', size_t(look)));
            if (!cr) {
                if (look > MaxLineLength) {
                    // Too long: the line is dropped at its 256th byte, which is consumed.
                    p = s + MaxLineLength + 1;
                    break;
                }
                Sent.resize(0); // keeps the buffer
                Sent.append(s, end - s);
                State = stRead;
                return;
            }
            p = cr + 1;
            if (p == end) {
                Sent.resize(0);
                Sent.append(s, cr - s);
                State = stEnd;
                return;
            }
            // Whatever followed the CR is consumed; a CR without LF drops the line.
            if (*p == '\n') Lines.append(QByteArray(s, cr - s));
            ++p;
            break;
        }
        case stRead: {
            // Take everything up to the CR in one piece.
            const char* cr = static_cast<const char*>(std::memchr(p, '\r', size_t(end - p)));
            const char* stop = cr ? cr : end;
            const qsizetype room = MaxLineLength - Sent.size();
            if (stop - p > room) {
                // Too long: the line is dropped at its 256th byte, which is consumed.
                p += room + 1;
                Sent.resize(0);
                State = stIdle;
                break;
            }
            Sent.append(p, stop - p);
            p = stop;
            if (cr) {
                ++p;
                State = stEnd;
            }
            break;
        }
        case stEnd:
            // The queued copy is exactly as long as the line; Sent keeps its buffer.
            if (*p == '\n') Lines.append(QByteArray(Sent.constData(), Sent.size()));
            // Whatever followed the CR is consumed; a CR without LF drops the line.
            ++p;
            State = stIdle;
            break;
        default: State = stIdle; break;
        }
    }
}

void TLineQueue::Push(QByteArray Line) {
    bool wasEmpty = false;
    {
        std::unique_lock lock(QueueSection);
        wasEmpty = Lines.empty();
        Lines.push_back(std::move(Line));
        TrimLocked();
        NotEmpty.notify_all();
    }
    Filled(wasEmpty);
}

void TLineQueue::PushAll(QList<QByteArray>& In) {
    if (In.isEmpty()) return;
    bool wasEmpty = false;
    {
        std::unique_lock lock(QueueSection);
        wasEmpty = Lines.empty();
        for (QByteArray& l : In)
            Lines.push_back(std::move(l));
        TrimLocked();
        NotEmpty.notify_all();
    }
    In.clear();
    Filled(wasEmpty);
}

void TLineQueue::TrimLocked() {
    const auto over = static_cast<qsizetype>(Lines.size()) - Capacity;
    if (over <= 0) return;
    Lines.erase(Lines.begin(), Lines.begin() + over);
    DroppedCount += static_cast<uint64_t>(over);
}

qsizetype TLineQueue::TakeAll(std::deque<QByteArray>& Out) {
    std::unique_lock lock(QueueSection);
    const auto n = static_cast<qsizetype>(Lines.size());
    if (Out.empty()) {
        Out.swap(Lines);
    } else {
        for (QByteArray& l : Lines)
            Out.push_back(std::move(l));
        Lines.clear();
    }
    return n;
}

bool TLineQueue::WaitForLines(int Ms) {
    std::unique_lock lock(QueueSection);
    NotEmpty.wait_for(lock, std::chrono::milliseconds(Ms), [this] { return !Lines.empty(); });
    return !Lines.empty();
}

qsizetype TLineQueue::Size() const {
    std::unique_lock lock(QueueSection);
    return static_cast<qsizetype>(Lines.size());
}

uint64_t TLineQueue::Dropped() const {
    std::unique_lock lock(QueueSection);
    return DroppedCount;
}

void TLineQueue::Clear() {
    std::unique_lock lock(QueueSection);
    Lines.clear();
}
