// A procedure that ends and is released inside a nested loop of its own call lives until that
// call returns, and is gone once control is back in the loop that released it.

#include "SessionTestUtil.h"

#include "session/Procedure.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class TProbe : public TProcedure {
public:
    // A call that runs a nested loop (as a progress redraw or a message box does), in which
    // the procedure ends. True when the procedure still exists after the loop.
    bool RunNested() {
        const TOnStack onStack(*this);
        const QPointer<TProbe> self(this);
        QEventLoop loop;
        QTimer::singleShot(0, this, [this] { Finish(peLinkLost); });
        // Later turns of the same loop handle what the end posted.
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
        return !self.isNull() && !Running();
    }
};

TEST(Procedure, ReleasedInItsOwnNestedLoopItOutlivesTheCall) {
    QPointer<TProbe> probe = new TProbe;
    QList<TProcedure::TEnd> ends;
    QObject::connect(probe, &TProcedure::Ended, [&](TProcedure::TEnd End, const QString&) {
        ends << End;
        probe->Release();
    });
    bool survived = false;
    QTimer::singleShot(0, probe, [&] { survived = probe->RunNested(); });
    ASSERT_TRUE(WaitUntil([&] { return probe.isNull(); }));
    EXPECT_TRUE(survived);
    EXPECT_EQ(ends, QList<TProcedure::TEnd>{TProcedure::peLinkLost});
}

TEST(Procedure, EndsOnceAndIsReleasedFromTheLoop) {
    QPointer<TProbe> probe = new TProbe;
    int ends = 0;
    QObject::connect(probe, &TProcedure::Ended, [&] { ++ends; });
    EXPECT_TRUE(probe->RunNested());
    EXPECT_TRUE(probe->RunNested()); // a second end is no end
    EXPECT_EQ(ends, 1);
    // Released as the session does it, from a slot; deferred, since the slot may be the
    // procedure's own signal.
    bool afterRelease = false;
    QTimer::singleShot(0, probe, [&] {
        probe->Release();
        afterRelease = !probe.isNull();
    });
    ASSERT_TRUE(WaitUntil([&] { return probe.isNull(); }));
    EXPECT_TRUE(afterRelease);
}

} // namespace
