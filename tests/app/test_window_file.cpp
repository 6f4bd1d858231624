// The File menu's configuration items and dropped files, against hnxsim, with the dialogs
// answered by the test.

#include "TabsFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

namespace {

class WindowFileTest : public TabsTest {
protected:
    void Drop(const QStringList& Files) {
        QMimeData Data;
        QList<QUrl> Urls;
        for (const QString& f : Files)
            Urls << QUrl::fromLocalFile(f);
        Data.setUrls(Urls);
        QDragEnterEvent Enter(QPoint(10, 10), Qt::CopyAction, &Data, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(Form.get(), &Enter);
        QDropEvent Drop(QPointF(10, 10), Qt::CopyAction, &Data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Form.get(), &Drop);
    }
    static void Write(const QString& Path, const QByteArray& Text) {
        QFile f(Path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(Text);
    }
};

TEST_F(WindowFileTest, SaveAsksOnceThenSaveAsOffersTheCurrentName) {
    Start(siUSB, true);
    const QString First = PathOf("first.ini"), Second = PathOf("second.ini");
    Dialogs.FileNames = {First};
    Form->miSave->trigger();
    EXPECT_EQ(Dialogs.FilterIndexes, QList<int>{1}); // "Harbinet Configuration file (*.ini)"
    EXPECT_TRUE(QFileInfo::exists(First));
    EXPECT_EQ(Form->PanelText(3), "Config file: " + First);
    // Known now: saved again without a dialog.
    QFile::remove(First);
    Form->miSave->trigger();
    EXPECT_EQ(Dialogs.FilterIndexes.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(First));

    Dialogs.FileNames = {Second};
    Form->miSaveAs->trigger();
    EXPECT_EQ(Dialogs.Presets, QStringList{First});
    EXPECT_TRUE(QFileInfo::exists(Second));
    EXPECT_EQ(Form->PanelText(3), "Config file: " + Second);
    // Cancelled: nothing changes.
    Form->miSaveAs->trigger();
    EXPECT_EQ(Form->PanelText(3), "Config file: " + Second);
    EXPECT_TRUE(Dialogs.Messages.isEmpty()) << Dialogs.Messages.join("|").toStdString();
    Form->close();
}

TEST_F(WindowFileTest, LoadSendsTheFileAndTheControlsShowIt) {
    Start(siUSB, true);
    const QString Saved = PathOf("saved.ini");
    Dialogs.FileNames = {Saved};
    Form->miSave->trigger();
    // The device changes after the save; loading the file puts it back.
    Select("cbPrioTimeout", 5);
    ASSERT_TRUE(WaitFor([&] { return !SentOf("$PKWMCF").isEmpty(); }));
    Sim->ClearTranscript();
    Dialogs.FileNames = {Saved};
    // The comparison comes first; "Send All" sends the whole file.
    WhenModal([](QWidget* W) { W->findChild<QPushButton*>("btnSendAll")->click(); });
    Form->miLoad->trigger();
    EXPECT_EQ(Dialogs.FilterIndexes.last(), 1); // "Harbinet Configuration (*.ini)"
    EXPECT_EQ(SentOf("$PKWMCF"), QList<QByteArray>{"$PKWMCF,C,3,1"});
    EXPECT_EQ(Sent().value(0), "$PKWMCF,C,3,1"); // the full send starts with it
    EXPECT_EQ(SentOf("$PKWMDS").size(), 3);
    EXPECT_EQ(Find<QComboBox>("cbPrioTimeout")->currentText(), "2 sec.");
    EXPECT_TRUE(Find<QWidget>("cbPrioTimeout")->isEnabled());
    EXPECT_EQ(Form->PanelText(3), "Config file: " + Saved);
    EXPECT_TRUE(Dialogs.Messages.isEmpty()) << Dialogs.Messages.join("|").toStdString();

    // A file that cannot be read is said so, and nothing goes to the device.
    Sim->ClearTranscript();
    Dialogs.FileNames = {PathOf("missing.ini")};
    Form->miLoad->trigger();
    EXPECT_EQ(Dialogs.Messages, QStringList{"Unable to read " + PathOf("missing.ini")});
    EXPECT_TRUE(Sent().isEmpty()) << Sent().join('|').toStdString();
    EXPECT_EQ(Form->PanelText(3), "Config file: " + Saved);
    Form->close();
}

TEST_F(WindowFileTest, DroppedFilesGoByTheirExtensionWhenThePersonAgrees) {
    Start(siUSB, true);
    const QString Ini = PathOf("a.ini"), Upper = PathOf("CONFIG.INI"), Text = PathOf("b.txt");
    Dialogs.FileNames = {Ini};
    Form->miSave->trigger();
    QFile::copy(Ini, Upper);
    Write(Text, "$PKWMCF,C,3,5\r\n");
    Sim->ClearTranscript();
    Dialogs.AnswerYes = true;
    ASSERT_TRUE(Form->acceptDrops());
    Drop({Upper});
    Drop({Ini, Text});
    ASSERT_TRUE(WaitFor([&] { return SentOf("$PKWMCF").contains("$PKWMCF,C,3,5"); }))
        << Sent().join('|').toStdString() << Dialogs.Messages.join("|").toStdString();
    // Both configurations (their full sends), then the text file's line.
    EXPECT_EQ(SentOf("$PKWMCF"),
              (QList<QByteArray>{"$PKWMCF,C,3,1", "$PKWMCF,C,3,1", "$PKWMCF,C,3,5"}));
    EXPECT_EQ(Dialogs.Questions,
              (QStringList{"HNXConfig3: Load the configuration file\r" + Upper +
                               "\rinto the multiplexer?",
                           "HNXConfig3: Load the configuration file\r" + Ini +
                               "\rinto the multiplexer?",
                           "HNXConfig3: Send 1 line from b.txt to the multiplexer?"}));
    EXPECT_EQ(Form->PanelText(3), "Config file: " + Ini);
    EXPECT_TRUE(Dialogs.Messages.isEmpty()) << Dialogs.Messages.join("|").toStdString();
    Form->close();
}

TEST_F(WindowFileTest, ADroppedLogIsSentOnlyWhenThePersonAgrees) {
    Start(siUSB, true);
    const QString Log = PathOf("trip.txt"), Other = PathOf("photo.png"), Empty = PathOf("e.txt");
    // A recorded change among plain sentences: the controls must show it afterwards.
    Write(Log, "$GPGGA,1\r\n\r\n$IIMWV,2\r\n$PKWMCF,C,3,5\r\n");
    Write(Other, "png");
    Write(Empty, "\r\n");
    Sim->ClearTranscript();
    Drop({Log});
    EXPECT_EQ(Dialogs.Questions,
              QStringList{"HNXConfig3: Send 3 lines from trip.txt to the multiplexer?"});
    Drop({Other, Empty});
    EXPECT_EQ(Dialogs.Messages,
              (QStringList{"e.txt holds no lines to send.",
                           "Dropped files: Only configuration files (.ini) and text files of "
                           "sentences (.txt) can be dropped here. Not used:\rphoto.png"}));
    // Nothing reached the device while the answer was No.
    Form->Session->SendCommand("$PKWMVER");
    ASSERT_TRUE(WaitFor([&] { return Sent().contains("$PKWMVER"); }));
    EXPECT_EQ(Sent(), QList<QByteArray>{"$PKWMVER"});

    Dialogs.AnswerYes = true;
    Sim->ClearTranscript();
    Drop({Log});
    // Sent, then the configuration read again: the priority time-out shows the device's 5.
    ASSERT_TRUE(WaitFor([&] {
        return Sent().contains("$PKWMCF,C,3,5") && Form->Session->RXState == stNormal &&
               Find<QComboBox>("cbPrioTimeout")->currentIndex() == 5 &&
               Find<QWidget>("cbPrioTimeout")->isEnabled();
    }, ReadoutTimeOutMs))
        << Sent().join('|').toStdString();
    EXPECT_TRUE(Sent().contains("$PKWMCFQ")) << Sent().join('|').toStdString();
    Form->close();
}

} // namespace
