// A configuration edited without a device: File > New Configuration and Open Configuration
// put the window into the session's offline mode over the file's model (every tab edits it,
// nothing is sent); the title names the file and marks unsaved changes. Connecting keeps
// the edited configuration aside, and "Send to Multiplexer" brings it over through the
// comparison. "Compare with Multiplexer" and Load Configuration use the same comparison.

#include "app/CompareDialog.h"
#include "app/MainForm.h"
#include "app/TabBinding.h"
#include "app/TabTables.h"
#include "config/ConfigFile.h"
#include "protocol/SettingRules.h"
#include "widgets/UserDialogs.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>
#include <QStatusBar>

namespace {
// One model offered for a configuration edited without a device. Interface 1, 2 and 3 are shown as
// USB, Ethernet and WiFi. ChooseOfflineModel combines Interface and N2K into Document.Caps and
// takes Device as the document's device string.
struct TOfflineModel {
    uint16_t Interface;
    bool N2K;
    const char* Device; // the file's "Device" for this model
};
// The array index is the row in the model chooser, since ModelItems lists the entries in this
// order. miNewClick presets row 0, and GuessModel presets the row that matches a file.
constexpr TOfflineModel OfflineModels[] = {
    {1, false, "Harbinet-3"},   {1, true, "Harbinet-3 with NMEA 2000"},
    {2, false, "Harbinet-3E"},  {2, true, "Harbinet-3E with NMEA 2000"},
    {3, false, "Harbinet-3Wi"}, {3, true, "Harbinet-3Wi with NMEA 2000"},
};

// Builds one chooser row per OfflineModels entry. Each row is the first word of Device plus the
// link, so {2, true, "Harbinet-3E with NMEA 2000"} becomes "Harbinet-3E (Ethernet) with NMEA
// 2000".
QStringList ModelItems() {
    QStringList Items;
    for (const TOfflineModel& M : OfflineModels) {
        // Any Interface other than 1 or 2 is shown as WiFi.
        const QString Link = M.Interface == 1   ? TMainForm::tr("USB")
                             : M.Interface == 2 ? TMainForm::tr("Ethernet")
                                                : TMainForm::tr("WiFi");
        Items << (M.N2K ? TMainForm::tr("%1 (%2) with NMEA 2000")
                        : TMainForm::tr("%1 (%2) without NMEA 2000"))
                     .arg(QString::fromLatin1(M.Device).section(' ', 0, 0), Link);
    }
    return Items;
}

// The model a file names in its "Device", as far as it says.
int GuessModel(const QByteArray& Device) {
    // The tests are case-sensitive substring tests. A Device that names neither "3Wi" nor "3E"
    // counts as USB, and so does an empty one from a file without an Information section. For
    // example, "Harbinet-3E with NMEA 2000" gives Interface 2 with N2K set, which is row 3.
    const int Interface = Device.contains("3Wi") ? 3 : Device.contains("3E") ? 2 : 1;
    // "without NMEA 2000" still contains "NMEA 2000", so the second test keeps such a device from
    // counting as an NMEA 2000 model.
    const bool N2K = Device.contains("NMEA 2000") && !Device.contains("without");
    // The result is only the preselected row; the user can still pick another model in
    // ChooseOfflineModel.
    for (int i = 0; i < int(std::size(OfflineModels)); ++i)
        if (OfflineModels[i].Interface == Interface && OfflineModels[i].N2K == N2K) return i;
    return 0;
}
} // namespace

// Returns false when the chooser is cancelled (a negative result). In that case Document keeps its
// caps and device, and the callers stop before touching the window.
bool TMainForm::ChooseOfflineModel(int Preset) {
    const int Chosen =
        Dialogs.ChooseItem(this, tr("Configuration without a device"),
                           tr("The multiplexer this configuration is for:"), ModelItems(), Preset);
    if (Chosen < 0) return false;
    const TOfflineModel& M = OfflineModels[Chosen];
    // ResumeOffline reads the interface back out of these caps through CapsInterface and picks the
    // model's controls from them with MuxModelFor.
    Document.Caps = uint16_t(CapsSignature | M.Interface | (M.N2K ? CapsN2K : 0));
    Document.Device = QString::fromLatin1(M.Device);
    return true;
}

void TMainForm::miNewClick() {
    // Unsaved changes are settled before the model is asked for. Cancelling either step therefore
    // leaves the current document as it was.
    if (!ConfirmUnsaved() || !ChooseOfflineModel(0)) return;
    TMuxConfig Defaults;
    // Loading a bare [Configuration] section fills Defaults with whatever the loader gives for
    // keys a file leaves out. The empty file name makes the title say Untitled and makes a later
    // save ask for a name.
    TConfigFile::FromText("[Configuration]\n").LoadInto(Defaults);
    EditOffline(Defaults, {});
}

void TMainForm::miOpenClick() {
    if (!ConfirmUnsaved()) return;
    const QString Name = ChooseFile(fdOpen, 1);
    if (Name.isEmpty()) return;
    ReadOffline(Name);
}

void TMainForm::OpenOffline(const QString& Name) {
    // Guarded receives what TConfigFile::Read or the loading raises, so a file that cannot be read
    // does not propagate out of OpenOffline.
    Guarded([&] { ReadOffline(Name); });
}

void TMainForm::ReadOffline(const QString& Name) {
    const TConfigFile File = TConfigFile::Read(Name); // raises "Unable to read ..."
    QByteArray Device;
    // If the Information section repeats "Device", the last one wins.
    for (const auto& [Key, Value] : File.Section("Information"))
        if (Key == "Device") Device = Value;
    if (!ChooseOfflineModel(GuessModel(Device))) return;
    TMuxConfig Read;
    // The defaults are loaded first and the file over them, so keys the file does not mention keep
    // their default values.
    TConfigFile::FromText("[Configuration]\n").LoadInto(Read);
    File.LoadInto(Read);
    EditOffline(Read, Name);
}

// Starts a fresh document: clean, named by FileName (empty for a new one), and without any
// configuration kept from an earlier connection. It then fills the window in offline mode.
void TMainForm::EditOffline(const TMuxConfig& Config, const QString& FileName) {
    Document.Open = true;
    Document.Dirty = false;
    Document.FileName = FileName;
    Document.Kept.reset();
    ResumeOffline(Config);
}

// Sets up the session as if a device of the document's model were attached, with no version or
// serial. ResumeDocumentIfClosed also comes here, so nothing in this method may reset
// Document.Kept, Dirty or FileName.
void TMainForm::ResumeOffline(const TMuxConfig& Config) {
    TSession& S = *Session;
    S.Offline = true;
    S.HNXCaps = Document.Caps;
    S.MuxInterface = CapsInterface(Document.Caps);
    S.MuxDeviceString = Document.Device;
    S.MuxVersionString.clear();
    S.MuxSerialString.clear();
    S.CfgFileName = Document.FileName;
    SetPanel(3, tr("Config file:") + " " + Document.FileName);
    {
        // While Updating is set, DocumentEdited returns early, so copying the configuration and
        // emitting the four change signals does not mark the document dirty. The previous value is
        // restored rather than cleared, because a caller may already be updating.
        const bool Was = S.Updating;
        S.Updating = true;
        CopyConfig(Config, S.MuxConfig);
        Q_EMIT S.MuxConfig.OnRoutingChange();
        Q_EMIT S.MuxConfig.OnModbusChange();
        Q_EMIT S.MuxConfig.OnMobChange();
        Q_EMIT S.MuxConfig.OnSettingsChange();
        S.Updating = Was;
    }
    ApplyCapabilities(MuxModelFor(Document.Caps, false));
    S.EnableControls(true);
    // The freshly filled tables start with nothing waiting to be stored.
    Tables->MarkStored();
    UpdateTitle();
}

void TMainForm::DocumentEdited() {
    // Only the first edit in offline mode sets Dirty and retitles; later edits return at once.
    // Edits while connected, or during a refill, are not counted.
    if (!Session->Offline || Session->Updating || Document.Dirty) return;
    Document.Dirty = true;
    UpdateTitle();
}

void TMainForm::DocumentSaved() {
    if (!Session->Offline) return;
    // After a save, the document takes the session's file name, which may be a new one chosen
    // while saving.
    Document.FileName = Session->CfgFileName;
    Document.Dirty = false;
    // Nothing waits to be stored: the file holds the tables.
    Tables->MarkStored();
    UpdateTitle();
}

void TMainForm::UpdateTitle() {
    QString Title = Demo ? tr("Harbinet-3 Configuration Tool \u2014 demo (simulated multiplexer)")
                         : tr("Harbinet-3 Configuration Tool V%1").arg(GetAppVersion());
    if (Document.Open) {
        const QString Name =
            Document.FileName.isEmpty() ? tr("Untitled") : QFileInfo(Document.FileName).fileName();
        // Qt shows its modified mark in place of "[*]" only while windowModified is set. For
        // example, "cfg.ini[*] — …" reads "cfg.ini* — …" once the document is dirty.
        Title = Name + "[*] \u2014 " + Title;
    }
    setWindowTitle(Title);
    setWindowModified(Document.Open && Document.Dirty);
}

bool TMainForm::ConfirmUnsaved() {
    // Returns true when the caller may go on: nothing is open, nothing has changed, the changes
    // were discarded, or they were saved. It returns false on Cancel or when no save name is
    // given.
    if (!Document.Open || !Document.Dirty) return true;
    const QString Name = Document.FileName.isEmpty() ? tr("Untitled") : Document.FileName;
    switch (Dialogs.AskSave(this, tr("Unsaved changes"),
                            tr("The configuration %1 has changes that are not saved.\r\r"
                               "Save them?")
                                .arg(Name))) {
    case TUserDialogs::scStore: break;
    case TUserDialogs::scDiscard: return true;
    case TUserDialogs::scCancel: return false;
    }
    QString Target = Document.FileName;
    if (Target.isEmpty()) Target = ChooseFile(fdSave, 1);
    if (Target.isEmpty()) return false;
    // While connected, the edited configuration lives in Document.Kept, and the session holds the
    // device's configuration. So the kept copy is written directly and the document's fields are
    // updated here. Otherwise the session saves its own configuration and DocumentSaved takes over
    // the name.
    if (Document.Kept) {
        SaveConfigFile(Target, *Document.Kept,
                       {("Harbinet-3 Configuration Tool V" + GetAppVersion()).toLatin1(),
                        Document.Device.toLatin1(), "", ""});
        Document.FileName = Target;
        Document.Dirty = false;
        UpdateTitle();
    } else {
        Session->SaveConfiguration(Target);
        DocumentSaved();
    }
    return true;
}

// --- connecting with a configuration open ---------------------------------------------------

void TMainForm::KeepDocumentForConnecting() {
    // Before the device's readout overwrites Session->MuxConfig, the edited configuration is
    // copied aside. Offline is cleared so that device edits no longer mark the document dirty.
    // Document.Open stays set, so the title keeps naming the file.
    if (!Session->Offline) return;
    Document.Kept = std::make_unique<TMuxConfig>();
    CopyConfig(Session->MuxConfig, *Document.Kept);
    Session->Offline = false;
    // Until the device's readout fills them, the controls stand still, as on any connect.
    Session->EnableControls(false);
}

void TMainForm::ResumeDocumentIfClosed() {
    if (Session->Connected() || !Document.Kept) return;
    // Moving the pointer out empties Document.Kept. A second call then does nothing, and sending
    // or comparing the kept document is no longer possible.
    const std::unique_ptr<TMuxConfig> Kept = std::move(Document.Kept);
    // Dirty is saved and set again after the refill, so the document keeps the unsaved state it
    // had before connecting.
    const bool Dirty = Document.Dirty;
    ResumeOffline(*Kept);
    Document.Dirty = Dirty;
    UpdateTitle();
}

// --- the comparison -------------------------------------------------------------------------

void TMainForm::miSendToMuxClick() {
    if (!Document.Kept || !Session->Connected()) return;
    // Only "Send All" continues here. "Send Chosen" has already sent its differences inside
    // CompareAndSend.
    if (CompareKept(true) != TCompareDialog::SendAll) return;
    // The whole edited configuration, as a load sends a file.
    {
        const bool Was = Session->Updating;
        // The kept configuration replaces the session's under Updating. SendLoaded then sends it
        // the way a loaded file is sent.
        Session->Updating = true;
        CopyConfig(*Document.Kept, Session->MuxConfig);
        Session->Updating = Was;
    }
    Session->SendLoaded();
    Tables->MarkStored();
    TMuxConfig Sent;
    CopyConfig(*Document.Kept, Sent);
    // The read-back check looks only at the keys where DiffConfigs finds Sent, after
    // KeepWhatIsNotSent, differing from the session's configuration.
    KeepWhatIsNotSent(Session->MuxConfig, Sent);
    ReadBackAndCheck(Sent, DiffConfigs(Session->MuxConfig, Sent));
}

// The comparison works on a copy, so Document.Kept stays exactly as edited. The return value is
// the dialog's result.
int TMainForm::CompareKept(bool OfferSendAll) {
    TMuxConfig Over;
    CopyConfig(*Document.Kept, Over);
    KeepWhatIsNotSent(Session->MuxConfig, Over);
    return CompareAndSend(Over, Document.FileName, OfferSendAll);
}

void TMainForm::miCompareClick() {
    if (!Session->Connected()) return;
    // With a kept document, that document is compared, without offering Send All. Otherwise a file
    // is asked for, once unstored changes are settled.
    if (Document.Kept) {
        CompareKept(false);
        return;
    }
    if (!ConfirmUnstored()) return;
    const QString Name = ChooseFile(fdOpen, 1);
    if (Name.isEmpty()) return;
    CompareFile(Name, false);
}

void TMainForm::CompareFile(const QString& Name, bool OfferSendAll) {
    // A read failure raises, as in ReadOffline.
    const TConfigFile File = TConfigFile::Read(Name);
    // As a load asks: a file that is no configuration, or one cut short, would compare as
    // defaults where it is silent.
    if (!File.HasConfiguration() &&
        !AskYesNo(tr("%1 holds no Harbinet configuration. Compare it anyway?").arg(Name)))
        return;
    if (const QString Cut = File.Incomplete(Name);
        !Cut.isEmpty() && !AskYesNo(tr("%1; compare it anyway?").arg(Cut)))
        return;
    TMuxConfig Over;
    // Over is what the file makes of the configuration, built by LoadOver against the session's
    // configuration.
    LoadOver(File, Session->MuxConfig, Over);
    switch (CompareAndSend(Over, Name, OfferSendAll)) {
    case TCompareDialog::SendAll:
        // Send All loads the whole file through the session. The notice appears only when the
        // session reports that the file was sent.
        if (Session->LoadConfiguration(Name) == TSession::lrSent)
            ShowNotice(tr("Configuration loaded from %1 and sent to the multiplexer")
                           .arg(QFileInfo(Name).fileName()));
        Tables->MarkStored();
        break;
    case TCompareDialog::SendChosen:
        // The chosen differences are already sent, so the session now names this file as its
        // configuration file.
        Session->CfgFileName = Name;
        Session->ShowConnectionState();
        break;
    default: break;
    }
}

// Differences run from the device's configuration to File. The Meaning callback lets the dialog
// show values in the words of their controls. Results other than SendChosen are returned untouched
// for the caller to act on.
int TMainForm::CompareAndSend(const TMuxConfig& File, const QString& FileName, bool OfferSendAll) {
    TCompareDialog Dialog(
        DiffConfigs(Session->MuxConfig, File), FileName, OfferSendAll,
        [this](const QByteArray& Key, const QByteArray& Value) { return Meaning(Key, Value); },
        this);
    const int Result = Dialog.exec();
    if (Result != TCompareDialog::SendChosen) return Result;
    const QList<TDifference> Chosen = Dialog.Chosen();
    Session->SendDifferences(Chosen, File);
    Tables->MarkStored();
    ReadBackAndCheck(File, Chosen);
    return Result;
}

QString TMainForm::Meaning(const QByteArray& Key, const QByteArray& Value) const {
    // In the words of the control that shows the key: a list's item, a word's ticked boxes.
    const TConfigField* F = FindIniField(Key);
    // Only fields marked Number can be put in words; any other key gets an empty string.
    if (!F || !F->Number) return {};
    for (const TControlField& C : ControlFields())
        if (qstrcmp(C.Field, F->Name) == 0)
            if (const auto* Box = findChild<QComboBox*>(QString::fromLatin1(C.Control))) {
                bool Ok = false;
                const int Position = Value.toInt(&Ok);
                // The first control field with a combo box decides. For example, "2" gives the
                // box's third item, while a non-number or an out-of-range position gives an empty
                // string.
                return Ok && Position >= 0 && Position < Box->count() ? Box->itemText(Position)
                                                                      : QString();
            }
    const std::optional<TFlagWord> Word = FlagWordOf(*F);
    if (!Word) return {};
    bool Ok = false;
    // A flag word is read as hexadecimal, for example "1A". Each flag TestFlag finds set adds its
    // button's text, with "&" accelerators removed.
    const quint32 Bits = Value.toUInt(&Ok, 16);
    if (!Ok) return {};
    QStringList Set;
    for (const TFlagBit* B : FlagBitsOf(*Word))
        if (TestFlag(Bits, B->Bit))
            if (const auto* Box = findChild<QAbstractButton*>(QString::fromLatin1(B->Control)))
                if (!Box->text().isEmpty()) Set << Box->text().remove(QLatin1Char('&'));
    return Set.join(QStringLiteral(", "));
}

void TMainForm::ReadBackAndCheck(const TMuxConfig& File, const QList<TDifference>& Sent) {
    // The readout ends later, in the dispatch of its last line: the check waits for it.
    auto Wanted = std::make_shared<TMuxConfig>();
    // Wanted and Once are shared pointers, so the lambda keeps them alive until the readout ends.
    // Disconnecting through Once makes each call check exactly one readout.
    CopyConfig(File, *Wanted);
    QList<QByteArray> Keys;
    for (const TDifference& D : Sent)
        Keys << D.Key;
    auto Once = std::make_shared<QMetaObject::Connection>();
    *Once = connect(Session.get(), &TSession::ConfigurationRead, this, [this, Wanted, Keys, Once] {
        disconnect(*Once);
        QStringList Left;
        // Only keys that were sent are reported. A side with no value shows as "-".
        for (const TDifference& D : DiffConfigs(Session->MuxConfig, *Wanted))
            if (Keys.contains(D.Key))
                Left << tr("%1: multiplexer %2, file %3")
                            .arg(QString::fromLatin1(D.Key),
                                 QString::fromLatin1(D.Device.value_or("-")),
                                 QString::fromLatin1(D.File.value_or("-")));
        if (Left.isEmpty())
            statusBar()->showMessage(
                tr("Sent and read back: the multiplexer holds every value sent."));
        else
            ShowWarning(tr("Compare with Multiplexer"),
                        tr("After sending, the multiplexer still differs:\r%1")
                            .arg(Left.join(QLatin1Char('\r'))));
    });
    Session->ReadConfiguration();
}
