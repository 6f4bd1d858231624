// Identity of the connected multiplexer, and its overflow and statistics reports.

#include "session/Session.h"

#include <QCoreApplication>
#include <QDateTime>

// $PKWMVER,<version>,<device name>,<serial>,<capability word>   (no "R" field)
//   1        2              3         4
void TSession::ProcessVersion(const TSentence& S) {
    // No time-out behind a question or a message asked here.
    if (Readout) Readout->VersionTaken();
    MuxInLoader = false; // the application answers
    if (PortEntry == PortUDPAll) {
        // Over "UDP All" the tool only monitors.
        MonitorGreyed = false;
        Ui.SetMonitorGreyed(false);
        if (Readout) Readout->Cancel();
        RXState = stNormal;
        return;
    }
    // Field() gives an empty text for a field the reply lacks, so a short reply is read
    // safely and leaves the capability word alone.
    MuxDeviceString = QString::fromLatin1(S.Field(2));
    MuxSerialString = QString::fromLatin1(S.Field(3));
    MuxVersionString = QString::fromLatin1(S.Field(1));
    MuxVersion = ParseMuxVersion(S.Field(1));
    // The status bar shows the identity at once, also when the readout never completes.
    // (Updating is set: this runs inside the dispatch of the reply.)
    Ui.ShowConnectionState();
    if (S.FieldCount() > 4 && S.Field(4).size() == 4) ProcessCapabilities(S.Field(4));

    N2KDeviceList.Clear();
    if (CapsHasN2K(HNXCaps)) N2KDeviceList.Scan();

    if (IsMuxFirmwareSupported(MuxVersion)) {
        MonitorGreyed = false;
        Ui.SetMonitorGreyed(false);
        RXState = stGetConfig;
        SeriesReadout().ReadSeries();
    } else {
        MonitorGreyed = true;
        Ui.SetMonitorGreyed(true);
        if (Readout) Readout->Cancel();
        RXState = stNormal;
        if (Ui.AskYesNo(QCoreApplication::translate(
                "TSession", "HNXConfig3 has detected incompatible firmware in\r"
                            "your Harbinet.\r\rWould you like to perform an "
                            "automatic update?")))
            Ui.StartFirmwareUpdate();
    }
}

void TSession::ProcessCapabilities(const QByteArray& Text) {
    uint16_t caps = 0;
    if (!ParseCapabilities(Text, caps)) {
        Ui.ShowFailure(
            QCoreApplication::translate("TSession", "Unable to read Harbinet capabilities!"));
        return;
    }
    HNXCaps = caps;
    if (!CapsSignatureValid(caps)) {
        Ui.ShowWarning(QStringLiteral("HNXConfig"),
                       QCoreApplication::translate("TSession",
                                                   "This version of HNXConfig does not support\r"
                                                   "the connected multiplexer."));
        return;
    }
    MuxInterface = CapsInterface(caps);
    Ui.ApplyCapabilities(MuxModelFor(caps, Comm.CommMode == cmSerial));
}

// $PKWMOV,3   overflow flags in hex: bit 0 output 1, bit 1 output 2
void TSession::ProcessOV(const TSentence& S) {
    const QByteArray f = S.Field(1);
    if (f.isEmpty()) return;
    bool ok = false;
    const uint v = f.toUInt(&ok, 16);
    if (!ok) return;
    const uint bits = v & 0xFF;
    LoadHistory.AddOverflow(QDateTime::currentMSecsSinceEpoch(), bits);
    Q_EMIT OverflowReported((bits & 1) != 0, (bits & 2) != 0);
    OVTimer.start(Timings.OverflowMs);
}

// $PKWMSTAT,R,<proc time>,<DB use>,<N2K RX>,<N2K TX>,<out 1 queue>,<out 2 queue>
//           1  2           3        4        5        6             7
void TSession::ProcessSTAT(const TSentence& S) {
    if (S.Field(1) != "R") return;
    TMuxStatistics stats;
    for (int i = 0; i < TMuxStatistics::FieldCount; ++i) {
        bool ok = false;
        const int v = S.Field(i + 2).toInt(&ok, 10);
        if (!ok) break;
        stats.Values[i] = static_cast<quint32>(v);
        stats.Count = i + 1;
    }
    if (stats.Count == 0) return;
    LoadHistory.AddReport(QDateTime::currentMSecsSinceEpoch(), stats.Values.data(), stats.Count);
    Q_EMIT StatisticsReported(stats);
}

void TSession::SwitchStatistics(bool On) {
    SendCommand(On ? QByteArrayLiteral("$PKWMSTAT,C,1") : QByteArrayLiteral("$PKWMSTAT,C,0"));
    if (!On) LoadHistory.Break();
}

void TSession::UMConverterFound(int WParam) {
    // Input mode positions: 6 "SeaTalk", 7 "SeaTalk-STNG".
    constexpr quint32 modeSeaTalk = 6, modeSeaTalkSTNG = 7;
    if (WParam != 0 || MuxConfig.ModeIn1 != modeSeaTalkSTNG) return;
    Ui.ShowMessage(QCoreApplication::translate(
        "TSession", "Raymarine SeaTalk-STNG Converter found.\rInput 1 is set from "
                    "SeaTalk-STNG to\rSeaTalk to avoid a data-loop."));
    MuxConfig.ModeIn1 = modeSeaTalk;
    Ui.RefreshInputsOutputs();
    SendGroup(cgIN);
}
