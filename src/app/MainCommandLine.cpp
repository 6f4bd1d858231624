/*
 * Turns the port text from the command line into the window's chosen entry, filling host and port
 * for network entries, then connects as the Connect button does.
 */
#include "app/MainCommandLine.h"

#include "app/MainForm.h"

#include <QComboBox>
#include <QLineEdit>

bool ConnectTo(TMainForm& Form, const QString& Text, QString& Error) {
    Form.ListPortsNow();
    const auto E = ParsePortEntry(Text, Form.Comm->Ports, Form.Comm->FriendlyPorts, Error);
    if (!E) return false;
    // A serial path that is not in the list is appended to it.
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
