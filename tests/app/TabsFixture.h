#pragma once
// The window connected to hnxsim over loopback TCP with a known configuration, for the tests
// of the configuration tabs: what each control shows after a readout and what it sends.

#include "WaitFor.h"
#include "WindowFixture.h"
#include "app/MainCommandLine.h"
#include "sim/Simulator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <utility>
#include <vector>

class TabsTest : public WindowTest {
public:
    using TOverrides = std::vector<std::pair<QByteArray, QByteArray>>;

    // The base configuration with some keys replaced (a key names one line of any section).
    static QByteArray Profile(const TOverrides& Overrides = {}) {
        QList<QByteArray> lines =
            QByteArray("[Config]\n"
                       "PrioTimeout=1\nBaudIn1=1\nBaudIn2=2\nBaudIn3=3\n"
                       "BaudIn4Out1=4\nBaudOut2=5\n"
                       "TalkID1=GP\nTalkID2=\nTalkID3=II\nTalkID4=YD\n"
                       "TalkIDConv=EC\nUID=TESTUID0042\n"
                       "DefRouteOut1=82\nModeOut1=1\nDefRouteOut2=0F\nModeOut2=2\n"
                       "ModeIn1=0\nModeIn2=1\nModeIn3=2\nModeIn4=0\n"
                       "PrioIn1=1\nPrioIn2=2\nPrioIn3=3\nPrioIn4=4\nPrioN2K=6\n"
                       "Options=00002104\nConversions=00000000\n"
                       "N2kOptions=C0000000\n"
                       "DevFuncHost=1\nDevFuncIn1=2\nDevFuncIn2=3\nDevFuncIn3=4\n"
                       "DevFuncIn4=5\nDevFuncConv=6\n"
                       "SAHost=30\nSAIn1=255\nSAIn2=32\nSAIn3=33\nSAIn4=255\n"
                       "SAConv=35\n"
                       "DIHost=1\nDIIn1=2\nDIIn2=3\nDIIn3=4\nDIIn4=5\nDIConv=6\n"
                       "[Modbus]\nMode=0\nSlaveAddr=17\n"
                       "[DataSources]\n0=1\n1=N,00A0B0C0D0E0F001\n2=\n")
                .split('\n');
        for (const auto& [key, value] : Overrides)
            for (QByteArray& l : lines)
                if (l.startsWith(key + '=')) l = key + '=' + value;
        return lines.join('\n');
    }

protected:
    // The simulator of the model with the profile, the window connected and the readout done.
    void Start(TSimInterface Interface, bool N2K, const QByteArray& ProfileText = Profile()) {
        ASSERT_TRUE(Dir.isValid());
        const QString path = Dir.filePath("profile.ini");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(ProfileText);
        f.close();
        Options.LiveRate = 0;
        Options.Interface = Interface;
        Options.N2K = N2K;
        Options.ProfileFile = path;
        if (Form) Form->close();
        Form.reset();
        Sim = std::make_unique<TSimulator>(Options);
        ASSERT_TRUE(Sim->SetupError().isEmpty()) << Sim->SetupError().toStdString();
        ASSERT_TRUE(Sim->ListenTcp(QHostAddress::LocalHost, 0));
        Open();
        QString error;
        ASSERT_TRUE(ConnectTo(*Form, QString("tcp://127.0.0.1:%1").arg(Sim->TcpPort()), error))
            << error.toStdString();
        ASSERT_TRUE(WaitFor(
            [&] {
                return Form->Session->RXState == stNormal &&
                       Find<QWidget>("cbModeIn2")->isEnabled();
            },
            ReadoutTimeOutMs));
        // The NMEA 2000 scan that follows the version reply runs on; its requests would mix
        // with the sentences the controls send.
        ASSERT_TRUE(WaitFor([&] { return Form->Session->N2KDeviceList.ScanState() == scIdle; },
                            ReadoutTimeOutMs));
    }

    // What the tool sent since the transcript was cleared: no checksums, no keep-alive.
    QList<QByteArray> Sent() const {
        QList<QByteArray> out;
        for (const TSimTranscriptEntry& e : Sim->Transcript()) {
            const QByteArray line = e.Line.left(e.Line.indexOf('*'));
            if (line != "$PKWMCF,A") out << line;
        }
        return out;
    }
    // Sentences of one kind the tool sent since the transcript was cleared.
    QList<QByteArray> SentOf(const QByteArray& Word) const {
        QList<QByteArray> out;
        for (const QByteArray& l : Sent())
            if (l.startsWith(Word + ',')) out << l;
        return out;
    }
    QString PathOf(const char* Name) const { return Dir.filePath(Name); }

    // A person's actions: pick a list item, click a box, type a text and press Enter.
    void Select(const char* Name, int Position) {
        auto* box = Find<QComboBox>(Name);
        ASSERT_TRUE(box) << Name;
        box->setCurrentIndex(Position);
        Q_EMIT box->activated(Position);
    }
    void Click(const char* Name) {
        auto* box = Find<QCheckBox>(Name);
        ASSERT_TRUE(box) << Name;
        box->click();
    }
    void Type(const char* Name, const QString& Text) {
        auto* edit = Find<QLineEdit>(Name);
        ASSERT_TRUE(edit) << Name;
        edit->setText(Text);
        Q_EMIT edit->textEdited(Text);
        Q_EMIT edit->returnPressed();
    }
    bool TabShown(QWidget* Page) const {
        return Form->PageControl->isTabVisible(Form->PageControl->indexOf(Page));
    }

    static constexpr int ReadoutTimeOutMs = 20000;
    TSimOptions Options;
    std::unique_ptr<TSimulator> Sim;
    QTemporaryDir Dir;
};
