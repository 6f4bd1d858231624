// A memory dump that the multiplexer sends: collected in stGetBinary by a TDumpReceiver and
// saved as Intel HEX.

#include "protocol/Readout.h"
#include "session/DumpReceiver.h"
#include "session/Session.h"
#include <QCoreApplication>

namespace {
bool HexNumber(const QByteArray& F, quint32& Out) {
    bool ok = false;
    Out = F.toUInt(&ok, 16);
    return ok && !F.isEmpty();
}
} // namespace

// $PKWMMEM,R,<address hex>,<size hex>,<number of the last block>
void TSession::ProcessMEM(const TSentence& S) {
    BinaryAddress = BinarySize = BinaryBlocks = 0;
    if (S.Field(1) != "R") return;
    bool blocksOk = false;
    BinaryBlocks = S.Field(4).toUInt(&blocksOk, 10);
    const bool ok =
        HexNumber(S.Field(2), BinaryAddress) && HexNumber(S.Field(3), BinarySize) && blocksOk;
    if (!ok) {
        BinaryAddress = BinarySize = BinaryBlocks = 0;
        Ui.ShowFailure(ParameterErrorText(S));
        return;
    }
    // A new announcement discards what an earlier one collected.
    EndDump();
    if (BinarySize > TDumpReceiver::MaxSize) {
        Ui.ShowFailure(QCoreApplication::translate(
                           "TSession", "A memory dump of %1 bytes was announced; the multiplexer "
                                       "cannot hold that much, and it is ignored.")
                           .arg(BinarySize));
        BinaryAddress = BinarySize = BinaryBlocks = 0;
        return;
    }
    // A dump of one block (last block number 0) is a dump too.
    if (BinarySize == 0) return;
    Dump = new TDumpReceiver(BinaryAddress, BinarySize, BinaryBlocks, Timings.DumpIdleMs);
    Dump->setParent(this);
    // A stall is the one end the dump finds itself; the session ends it in every other case.
    connect(Dump, &TProcedure::Ended, this, [this](TProcedure::TEnd End, const QString& Message) {
        Guarded([&] {
            if (End != TProcedure::peFailed) return;
            EndDump();
            Ui.ShowFailure(Message);
        });
    });
    RXState = stGetBinary;
    Ui.ShowDumpProgress(0, int(BinarySize));
}

// $PKWMBIN,<block number>,<six-bit data>
void TSession::ProcessBIN(const TSentence& S) {
    bool ok = false;
    const quint32 block = S.Field(1).toUInt(&ok, 10);
    if (!ok || !Dump) {
        EndDump();
        Ui.ShowFailure(ParameterErrorText(S));
        return;
    }
    TDumpReceiver* const dump = Dump;
    const bool complete = dump->Block(block, Decode6Bit(S.Field(2)).left(255));
    Ui.ShowDumpProgress(int(dump->Data().Size()), int(dump->Size()));
    // The redraw may have ended this dump (cancelled, link lost, a new announcement).
    if (!complete || Dump != dump) return;
    // The bytes are taken before the file dialog: whatever ends the dump while it is open
    // leaves them whole.
    const TBinaryData data = Dump->Data();
    const quint32 address = Dump->Address();
    EndDump();
    const QString name = Ui.ChooseFile(fdSave, 3);
    if (name.isEmpty()) return;
    try {
        data.SaveToHexFile(name, address);
        Q_EMIT MemoryDumpSaved(name);
    } catch (const EInOutError& E) {
        Ui.ShowFailure(E.message());
    }
}

void TSession::CancelDump() {
    EndDump();
}

void TSession::EndDump() {
    if (RXState == stGetBinary) RXState = stNormal;
    if (!Dump) return;
    TDumpReceiver* const dump = std::exchange(Dump, nullptr);
    dump->disconnect(this);
    dump->Stop();
    // Released from the outermost loop: this may run inside the receiver's own signal.
    dump->Release();
    Ui.HideProgress();
}
