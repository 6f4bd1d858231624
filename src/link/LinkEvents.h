#pragma once
// The receive thread's word to the user-interface thread that the channel died (peer closed,
// device unplugged, read or write failed). The thread posts it once and stops using the
// port; the session takes it on its next queue drain, after the lines that came before it.

#include <QString>
#include <atomic>
#include <mutex>

class TLinkEvents {
public:
    // The first report of a link wins; later ones add nothing.
    void PostLost(const QString& Why) {
        std::lock_guard lock(Lock);
        if (Lost.load(std::memory_order_relaxed)) return;
        Reason = Why;
        Lost.store(true, std::memory_order_release);
    }
    // A lock-free look, cheap enough for every drain tick.
    bool LostPending() const { return Lost.load(std::memory_order_acquire); }
    bool TakeLost(QString& Why) {
        std::lock_guard lock(Lock);
        if (!Lost.load(std::memory_order_relaxed)) return false;
        Why = Reason;
        Reason.clear();
        Lost.store(false, std::memory_order_release);
        return true;
    }
    void Clear() {
        QString dummy;
        TakeLost(dummy);
    }

private:
    std::mutex Lock;
    QString Reason;
    std::atomic<bool> Lost{false};
};
