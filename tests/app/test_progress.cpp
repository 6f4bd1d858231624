// The progress window: the firmware update's form cannot be closed; the memory dump's has its
// own title, a Cancel, and a close that cancels.

#include "firmware/ProgressForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(ProgressWindow, TheDumpsFormCancelsTheUpdatesDoesNot) {
    TProgress p(nullptr);
    int cancels = 0;
    p.ShowCancellable("Receiving Memory Dump", "Receiving memory dump...", 100, 300, [&] { ++cancels; });
    EXPECT_EQ(p.windowTitle(), "Receiving Memory Dump");
    ASSERT_TRUE(p.btnCancel->isVisible());
    p.btnCancel->click();
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(p.close());
    EXPECT_EQ(cancels, 2);

    p.ShowStep("Programming...", 3, 63);
    EXPECT_EQ(p.windowTitle(), "Updating Harbinet Firmware");
    EXPECT_FALSE(p.btnCancel->isVisible());
    EXPECT_FALSE(p.close());
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(cancels, 2);
}
