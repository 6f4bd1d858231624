// The port list while the window runs: devices from a source the test controls, named by a
// by-id folder the test builds, coming and going under the 2 s poll (shortened here).

#include "FakePorts.h"
#include "WaitFor.h"
#include "WindowFixture.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A pseudo-terminal: a device node that exists while the master side is open.
class Pty {
public:
    Pty() {
        Master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (Master < 0 || ::grantpt(Master) != 0 || ::unlockpt(Master) != 0) return;
        if (const char* Name = ::ptsname(Master)) Path = QString::fromLocal8Bit(Name);
    }
    ~Pty() { Close(); }
    void Close() {
        if (Master >= 0) ::close(Master);
        Master = -1;
    }
    int Master = -1;
    QString Path;
};

constexpr int ScanMs = 10;

class WindowPorts : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(QDir(Dir.path()).mkpath("by-id"));
        Source->ById = Dir.filePath("by-id");
    }
    void OpenWithSource() {
        TMainFormOptions O = TestOptions();
        O.PortSource = Source;
        O.Timings.PortScanMs = ScanMs;
        Form = std::make_unique<TMainForm>(Dialogs, O);
        Form->show();
    }
    // The adapter plugged in on Node, with the by-id link udev would make.
    void Plug(const QString& Node) {
        QFile::remove(Link());
        ASSERT_TRUE(QFile::link(Node, Link()));
        Source->Devices.append({Node, "Test Adapter", "Keelworks"});
    }
    QString Link() const { return Source->ById + "/usb-Keelworks_Test_Adapter_0042-if00"; }
    bool Listed(const QString& Shown) const { return Form->Comm->FriendlyPorts.contains(Shown); }
    // Waits for a few polls, so that a change they would make has been made.
    bool Polled(int Times = 3) {
        const int Until = Source->Scans + Times;
        return WaitFor([&] { return Source->Scans >= Until; });
    }

    QTemporaryDir Dir;
    std::shared_ptr<FakePortSource> Source = std::make_shared<FakePortSource>();
};

TEST_F(WindowPorts, ADeviceThatReturnsIsChosenAgain) {
    auto First = std::make_unique<Pty>();
    ASSERT_FALSE(First->Path.isEmpty());
    Plug(First->Path);
    OpenWithSource();
    const QString Shown = QStringLiteral("USB Serial \u2014 Keelworks Test Adapter (%1)")
                              .arg(QFileInfo(First->Path).fileName());
    ASSERT_EQ(Form->cbPort->count(), 4);
    EXPECT_EQ(Form->cbPort->itemText(3), Shown);
    EXPECT_EQ(Form->Comm->Ports[3], Link());
    EXPECT_GE(Form->cbPort->view()->minimumWidth(),
              Form->cbPort->view()->fontMetrics().horizontalAdvance(Shown))
        << "the drop-down shows the whole name";
    Form->cbPort->setCurrentIndex(3);
    Q_EMIT Form->cbPort->activated(3);
    EXPECT_EQ(QSettings("Keelworks", "HNXConfig3").value("PortName").toString(), Link());

    // Nothing changes: the combo box is left alone.
    int Rebuilt = 0;
    QObject::connect(Form->cbPort->model(), &QAbstractItemModel::rowsRemoved, [&] { ++Rebuilt; });
    ASSERT_TRUE(Polled());
    EXPECT_EQ(Rebuilt, 0);

    // Pulled out: the link and the node go.
    QFile::remove(Link());
    Source->Devices.clear();
    First->Close();
    ASSERT_TRUE(WaitFor([&] { return Form->cbPort->count() == 3; }));
    EXPECT_EQ(Form->cbPort->currentIndex(), -1);
    EXPECT_FALSE(Form->btnConnect->isEnabled());

    // Back, on another node and after another device that sorts before it.
    Pty Other, Second;
    ASSERT_FALSE(Second.Path.isEmpty());
    Source->Devices.append({Other.Path, "A Console", ""});
    Plug(Second.Path);
    ASSERT_TRUE(WaitFor([&] { return Form->cbPort->count() == 5; }));
    EXPECT_EQ(Form->cbPort->currentIndex(), 4);
    EXPECT_EQ(Form->cbPort->currentText(),
              QStringLiteral("USB Serial \u2014 Keelworks Test Adapter (%1)")
                  .arg(QFileInfo(Second.Path).fileName()));
    EXPECT_TRUE(Form->btnConnect->isEnabled());
    Form->close();
}

TEST_F(WindowPorts, AStoredPortIsFoundByItsDevice) {
    Pty Dev;
    ASSERT_FALSE(Dev.Path.isEmpty());
    Plug(Dev.Path);
    // "Port" 5 is a position this list does not have: the path decides.
    const struct {
        QVariant Port;
        QVariant PortName;
        const char* Why;
    } Cases[] = {
        {5, Dev.Path, "the node path stored before the by-id names"},
        {5, Link(), "the by-id path"},
        {Dev.Path, QVariant(), "a path in place of the position"},
    };
    for (const auto& C : Cases) {
        Form.reset();
        QSettings S("Keelworks", "HNXConfig3");
        S.clear();
        S.setValue("Port", C.Port);
        if (C.PortName.isValid()) S.setValue("PortName", C.PortName);
        S.sync();
        OpenWithSource();
        EXPECT_EQ(Form->cbPort->currentIndex(), 3) << C.Why;
    }
    // Saved again under the name that stays.
    Form->close();
    EXPECT_EQ(QSettings("Keelworks", "HNXConfig3").value("PortName").toString(), Link());
    EXPECT_EQ(QSettings("Keelworks", "HNXConfig3").value("Port").toInt(), 3);
}

TEST_F(WindowPorts, AStoredPortNotPluggedInIsChosenWhenItComes) {
    QSettings S("Keelworks", "HNXConfig3");
    S.setValue("Port", 3);
    S.setValue("PortName", Link());
    S.sync();
    OpenWithSource();
    EXPECT_EQ(Form->cbPort->currentIndex(), -1) << "not another device at that position";
    Pty Dev;
    Plug(Dev.Path);
    ASSERT_TRUE(WaitFor([&] { return Form->cbPort->currentIndex() == 3; }));
    Form->close();
}

// The program's start: the ports are listed once the window is on the screen, and what the
// settings chose is chosen then without anything being stored.
TEST_F(WindowPorts, PortsListedAfterTheFirstPaintTakeTheStoredChoice) {
    Pty Dev;
    ASSERT_FALSE(Dev.Path.isEmpty());
    Plug(Dev.Path);
    const struct {
        int Port;
        QVariant PortName;
        int Chosen;
        const char* Why;
    } Cases[] = {
        {3, Link(), 3, "the stored path"},
        {3, QVariant(), 3, "a position alone, as older versions stored it"},
        {2, QVariant(), 2, "TCP"},
        {4, QVariant(), -1, "a position the list does not have"},
    };
    for (const auto& C : Cases) {
        Form.reset();
        QSettings S("Keelworks", "HNXConfig3");
        S.clear();
        S.setValue("Port", C.Port);
        if (C.PortName.isValid()) S.setValue("PortName", C.PortName);
        S.sync();
        TMainFormOptions O = TestOptions();
        O.PortSource = Source;
        O.Timings.PortScanMs = 0; // only the listing after the first paint
        O.ListPortsAfterFirstPaint = true;
        Source->Scans = 0;
        Form = std::make_unique<TMainForm>(Dialogs, O);
        EXPECT_EQ(Form->cbPort->count(), 3) << C.Why;
        EXPECT_EQ(Source->Scans, 0) << C.Why;
        Form->show();
        ASSERT_TRUE(WaitFor([&] { return Form->cbPort->count() == 4; })) << C.Why;
        EXPECT_EQ(Form->cbPort->currentIndex(), C.Chosen) << C.Why;
        EXPECT_EQ(Source->Scans, 1) << C.Why;
        QSettings Kept("Keelworks", "HNXConfig3");
        EXPECT_EQ(Kept.value("PortName"), C.PortName) << C.Why;
        EXPECT_FALSE(Kept.contains("Geometry")) << C.Why;
    }
    // A port named on the command line before the first paint finds the list made.
    Form.reset();
    TMainFormOptions O = TestOptions();
    O.PortSource = Source;
    O.Timings.PortScanMs = 0;
    O.ListPortsAfterFirstPaint = true;
    Source->Scans = 0;
    Form = std::make_unique<TMainForm>(Dialogs, O);
    Form->ListPortsNow();
    EXPECT_EQ(Form->cbPort->count(), 4);
    EXPECT_EQ(Source->Scans, 1);
    Form->show();
    ASSERT_TRUE(WaitFor([&] { return Form->windowHandle()->isExposed(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(Source->Scans, 1) << "listed once";
}

} // namespace
