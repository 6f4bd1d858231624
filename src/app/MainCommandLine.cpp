#include "app/MainCommandLine.h"

#include "app/MainForm.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

std::optional<TPortEntry> ParsePortEntry(const QString& Text, const QStringList& Ports,
                                         const QStringList& FriendlyPorts, QString& Error) {
    static const struct {
        const char* Scheme;
        int Entry;
    } Schemes[] = {{"udp-all://", PortUDPAll}, {"udp://", PortUDP}, {"tcp://", PortTCP}};
    for (const auto& S : Schemes) {
        if (!Text.startsWith(S.Scheme, Qt::CaseInsensitive)) continue;
        TPortEntry E;
        E.Entry = S.Entry;
        QString Rest = Text.mid(qstrlen(S.Scheme));
        if (Rest.endsWith('/')) Rest.chop(1);
        E.Port = TMainForm::DefaultNetPort;
        const qsizetype Colon = Rest.lastIndexOf(':');
        if (Colon >= 0) {
            bool Ok = false;
            const uint Port = Rest.mid(Colon + 1).toUInt(&Ok);
            if (!Ok || Port == 0 || Port > 65535) {
                Error = QString("\"%1\" is not a valid network port.").arg(Rest.mid(Colon + 1));
                return std::nullopt;
            }
            E.Port = QString::number(Port);
            Rest.truncate(Colon);
        }
        E.Host = Rest;
        if (E.Host.isEmpty() && E.Entry == PortUDPAll) E.Host = "255.255.255.255";
        if (E.Host.isEmpty()) {
            Error = QString("\"%1\" names no host.").arg(Text);
            return std::nullopt;
        }
        return E;
    }
    for (qsizetype i = FirstSerialPort; i < Ports.size(); ++i) {
        if (Ports[i] == Text || FriendlyPorts.value(i) == Text ||
            QFileInfo(Ports[i]).fileName() == Text)
            return TPortEntry{int(i), {}, {}, {}};
    }
    if (Text.contains('/')) return TPortEntry{-1, {}, {}, Text};
    Error = QString("Unknown port \"%1\".").arg(Text);
    return std::nullopt;
}

bool ConnectTo(TMainForm& Form, const QString& Text, QString& Error) {
    const auto E = ParsePortEntry(Text, Form.Comm->Ports, Form.Comm->FriendlyPorts, Error);
    if (!E) return false;
    const int Entry = E->Entry >= 0 ? E->Entry : Form.AddSerialPort(E->SerialPath);
    Form.cbPort->setCurrentIndex(Entry);
    if (Entry < FirstSerialPort) {
        Form.edtMuxIP->setText(E->Host);
        Form.edtMuxPort->setText(E->Port);
    }
    Form.Session->ShowConnectionState();
    Form.btnConnectClick();
    return true;
}
