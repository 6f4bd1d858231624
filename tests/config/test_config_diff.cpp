// The comparison hnxctl diff and the window share: taking chosen differences of a file
// brings exactly those keys and table entries over, and nothing else.

#include "config/ConfigDiff.h"

#include <gtest/gtest.h>

namespace {

TEST(ConfigDiff, TakingChosenDifferencesBringsOverExactlyThose) {
    TMuxConfig device, file;
    device.PrioTimeout = 1;
    file.PrioTimeout = 5;
    device.BaudIn2 = 2;
    file.BaudIn2 = 0;
    device.TalkID1 = "GP";
    file.TalkID1 = "GN";
    // Routes: entry 1 changed, entry 2 only on the device...
    device.RouteAdd("GPRMC", 1, 0, 1, 0, 255);
    file.RouteAdd("GPGGA", 1, 0, 1, 0, 255);
    device.RouteAdd("IIMWV", 2, 0, 2, 0, 255);
    // ...and a MOB entry only in the file.
    file.MobAdd("970123456", 'V');

    const QList<TDifference> all = DiffConfigs(device, file);
    QStringList keys;
    for (const TDifference& d : all)
        keys << QString::fromLatin1(d.Key);
    EXPECT_EQ(keys.size(), 6) << keys.join('|').toStdString();

    // Where each goes: a group for a key, a section and position for an entry.
    for (const TDifference& d : all) {
        const TDifferenceTarget t = TargetOf(d);
        EXPECT_TRUE(t.Group.has_value() != (t.Section >= 0)) << d.Key.constData();
    }

    // Everything but the speed and the route only on the device.
    QList<TDifference> chosen;
    for (const TDifference& d : all)
        if (!d.Key.startsWith("Baud") && !(d.Key.startsWith("Routing/") && !d.File)) chosen << d;
    TMuxConfig into;
    CopyConfig(device, into);
    TakeDifferences(chosen, file, into);
    const QList<TDifference> left = DiffConfigs(into, file);
    QStringList leftKeys;
    for (const TDifference& d : left)
        leftKeys << QString::fromLatin1(d.Key);
    ASSERT_EQ(left.size(), 2) << leftKeys.join('|').toStdString();
    EXPECT_TRUE(left[0].Key.startsWith("Baud"));
    EXPECT_EQ(left[1].Key, "Routing/R02");
    EXPECT_EQ(into.RoutingTable.value(0).Address, "GPGGA");
    EXPECT_EQ(into.MOBTable.size(), 1);

    // Taking all leaves nothing, removals included.
    CopyConfig(device, into);
    TakeDifferences(all, file, into);
    EXPECT_TRUE(DiffConfigs(into, file).isEmpty());
}

} // namespace
