// A memory dump that the multiplexer sends: collected in stGetBinary and saved as Intel HEX.

#include "session/Session.h"
#include "protocol/Readout.h"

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
    const bool ok = HexNumber(S.Field(2), BinaryAddress) && HexNumber(S.Field(3), BinarySize) && blocksOk;
    if (!ok) {
        BinaryAddress = BinarySize = BinaryBlocks = 0;
        Ui.ShowMessage(ParameterErrorText(S));
        return;
    }
    // A dump of one block (last block number 0) is a dump too.
    if (BinarySize != 0) {
        BinaryData = std::make_unique<TBinaryData>();
        RXState = stGetBinary;
        Ui.ShowProgress(QStringLiteral("Receiving memory dump..."), 0, int(BinarySize));
    }
}

// $PKWMBIN,<block number>,<six-bit data>
bool TSession::BinaryBlock(const TSentence& S) {
    bool ok = false;
    const quint32 block = S.Field(1).toUInt(&ok, 10);
    if (!ok || !BinaryData) {
        BinaryData.reset();
        Ui.HideProgress();
        Ui.ShowMessage(ParameterErrorText(S));
        return true;
    }
    BinaryData->Write(Decode6Bit(S.Field(2)).left(255));
    Ui.ShowProgress(QStringLiteral("Receiving memory dump..."), int(qMin<qsizetype>(BinaryData->Size(), BinarySize)),
                    int(BinarySize));
    if (block != BinaryBlocks || quint32(BinaryData->Size()) != BinarySize) return false;
    Ui.HideProgress();
    const std::unique_ptr<TBinaryData> data = std::move(BinaryData);
    const QString name = Ui.ChooseFile(fdSave, 3);
    if (!name.isEmpty()) {
        try {
            data->SaveToHexFile(name, BinaryAddress);
            Q_EMIT MemoryDumpSaved(name);
        } catch (const EInOutError& E) {
            Ui.ShowMessage(E.message());
        }
    }
    return true;
}
