#pragma once
// The receive thread's word to the user-interface thread that the channel died (peer closed,
// device unplugged, read or write failed). The thread posts it once and stops using the
// port; the session takes it at once, after the lines that came before it.

#include <QString>
#include <atomic>
#include <functional>
#include <mutex>

class TLinkEvents {
public:
    // Called on the reporting thread, outside the lock, after the first report. Set it before
    // any thread reports.
    void SetOnLost(std::function<void()> Fn) { OnLost = std::move(Fn); }
    // The first report of a link wins; later ones add nothing.
    void PostLost(const QString& Why) {
        {
            std::lock_guard lock(Lock);
            if (Lost.load(std::memory_order_relaxed)) return;
            Reason = Why;
            Lost.store(true, std::memory_order_release);
        }
        if (OnLost) OnLost();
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
    std::function<void()> OnLost;
};
