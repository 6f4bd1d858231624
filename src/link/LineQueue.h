#pragma once
// Cutting received bytes into NMEA lines, and the queue that carries them to the
// user-interface thread.

#include <QByteArray>
#include <QList>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

// Receiver states, shared by the line assembler, the packet receiver and Recv's result.
enum TRxState : uint8_t {
    stIdle = 0,    // waiting for the start of a line or frame
    stRead = 1,    // inside a line or frame
    stEnd = 2,     // line assembler: CR seen
    stReady = 3,   // packet receiver: a complete packet waits
    stEsc = 4,     // packet receiver: escape byte seen
    stTimeOut = 5, // Recv: nothing arrived in time
};

constexpr qsizetype MaxLineLength = 255;

// A line starts with '!', '$' or '\', holds at most 255 bytes and ends in CR LF on the
// wire. Everything else is dropped without a word.
class TLineAssembler {
public:
    TRxState State = stIdle;
    QByteArray Sent;

    // Feeds bytes; each completed line (without CR LF) is appended to Lines.
    void Feed(const char* Data, qsizetype Count, QList<QByteArray>& Lines);
    void Reset() {
        State = stIdle;
        Sent.clear();
    }
};

// First-in first-out queue of received lines with one lock. It is bounded: when a flood
// fills it, the oldest lines are dropped and counted, so memory stays bounded.
class TLineQueue {
public:
    static constexpr qsizetype DefaultCapacity = 100000;
    explicit TLineQueue(qsizetype Capacity = DefaultCapacity) : Capacity(Capacity) {}

    // Called on the pushing thread, outside the lock, when lines go into an empty queue: the
    // reader learns of them at once, and only once until it has taken them. Set it before
    // any thread pushes.
    void SetOnFilled(std::function<void()> Fn) { OnFilled = std::move(Fn); }

    void Push(QByteArray Line);
    // Moves every line of Lines into the queue and empties Lines.
    void PushAll(QList<QByteArray>& Lines);
    // Moves every waiting line, oldest first, to the end of Out; returns how many.
    qsizetype TakeAll(std::deque<QByteArray>& Out);
    // Waits up to Ms milliseconds for at least one line; true when one waits.
    bool WaitForLines(int Ms);

    qsizetype Size() const;
    uint64_t Dropped() const;
    void Clear();

private:
    void TrimLocked();
    void Filled(bool WasEmpty) const {
        if (WasEmpty && OnFilled) OnFilled();
    }

    mutable std::mutex QueueSection;
    std::condition_variable NotEmpty;
    std::deque<QByteArray> Lines;
    qsizetype Capacity;
    uint64_t DroppedCount = 0;
    std::function<void()> OnFilled;
};
