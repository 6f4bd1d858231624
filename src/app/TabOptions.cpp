/*
 * Builds the options tab from two groups. One holds general options with the Modbus mode, slave
 * address and unique ID; the other holds the NMEA 0183 sentences generated from SeaTalk or NMEA
 * 2000. Most controls carry a bit number, either as NewBit's last argument or in Tag through
 * NewBitList. The refresh adapts the generation group to NMEA 2000 and input 1's mode before
 * refreshing the bits. Enter in the unique-ID or slave-address edit validates the text, stores it
 * in the model and sends its group.
 */
#include "app/TabOptions.h"

#include "app/WindowControls.h"
#include "protocol/SettingRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

// A list whose choice is one bit of a device word; Tag holds the bit number.
static QComboBox* NewBitList(QWidget* Parent, const char* Name, const QStringList& Items, int Bit) {
    auto* Box = NewControl<QComboBox>(Parent, Name);
    // Items are added as given, without ShownItems. Each list has two, the bit's two choices.
    Box->addItems(Items);
    Box->setCurrentIndex(-1);
    Box->setProperty("Tag", Bit);
    return Box;
}

TTabOptions::TTabOptions(QWidget* Page) : TConfigTab(Page), tabOptions(Page) {
    BuildGeneral();
    BuildNmeaGen();
    // Needs chbTxZDA and the rest of the generation group, so it follows BuildNmeaGen. The tab
    // starts in the layout without NMEA 2000.
    SetN2KPresent(false);
    auto* Layout = new QHBoxLayout(Page);
    Layout->addWidget(gbGenOptions, 2);
    Layout->addWidget(gbNmeaGen, 3);
}

void TTabOptions::BuildGeneral() {
    gbGenOptions = NewControl<QGroupBox>(tabOptions, "gbGenOptions", tr("General Options"));
    QWidget* G = gbGenOptions;
    chbOptAISMobAlarm = NewBit(G, "chbOptAISMobAlarm", tr("AIS MOB Alarm"), 9);
    chbOptAIStoGNSS = NewBit(G, "chbOptAIStoGNSS", tr("AIS Own Position to GPS data"), 12);
    chbOptRawST = NewBit(G, "chbOptRawST", tr("Raw SeaTalk (PKWMST)"), 2);
    chbOptStDepthM = NewBit(G, "chbOptStDepthM", tr("SeaTalk depth in meters"), 10);
    chbOptNoPinning = NewBit(G, "chbOptNoPinning", tr("Suppress GPS pinning"), 4);
    chbOptTAGBlocks = NewBit(G, "chbOptTAGBlocks", tr("TAG Blocks"), 5);
    chbIntVariation = NewBit(G, "chbIntVariation", tr("Use internal variation table"), 16);
    cbModbusMode = NewControl<QComboBox>(G, "cbModbusMode");
    cbModbusMode->addItems(ShownItems(SettingItems(*FindConfigField("ModbusMode"), false)));
    cbModbusMode->setCurrentIndex(-1);
    lblMbSlaveAddr = NewControl<QLabel>(G, "lblMbSlaveAddr", tr("Slave Address:"));
    edtMbSlaveAddr = NewControl<QLineEdit>(G, "edtMbSlaveAddr");
    edtMbSlaveAddr->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]{0,3}"), edtMbSlaveAddr));
    // Hidden until a refresh finds Modbus mode 2.
    lblMbSlaveAddr->hide();
    edtMbSlaveAddr->hide();
    edtUniqueID = NewControl<QLineEdit>(G, "edtUniqueID");
    edtUniqueID->setMaxLength(12);
    edtUniqueID->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9]{0,12}"), edtUniqueID));

    auto* L = new QGridLayout(gbGenOptions);
    int Row = 0;
    // The seven boxes fill rows 0 to 6 across both columns. Modbus, slave address and unique ID
    // take rows 7 to 9, and row 10 takes the spare height.
    for (QCheckBox* Box : {chbOptAISMobAlarm, chbOptAIStoGNSS, chbOptRawST, chbOptStDepthM,
                           chbOptNoPinning, chbOptTAGBlocks, chbIntVariation})
        L->addWidget(Box, Row++, 0, 1, 2);
    L->addWidget(new QLabel(tr("Modbus:"), G), Row, 0);
    L->addWidget(cbModbusMode, Row++, 1);
    L->addWidget(lblMbSlaveAddr, Row, 0);
    L->addWidget(edtMbSlaveAddr, Row++, 1);
    L->addWidget(new QLabel(tr("Unique ID:"), G), Row, 0);
    L->addWidget(edtUniqueID, Row++, 1);
    L->setRowStretch(Row, 1);
    L->setColumnStretch(1, 1);
}

void TTabOptions::BuildNmeaGen() {
    gbNmeaGen = NewControl<QGroupBox>(tabOptions, "gbNmeaGen", tr("NMEA 0183 from SeaTalk"));
    QWidget* G = gbNmeaGen;
    // Within this group the bit numbers 0 to 16 are each used once, the three lists included, so a
    // new entry needs an unused bit.
    chbTxRMC = NewBit(G, "chbTxRMC", tr("RMC"), 0);
    chbTxGGA = NewBit(G, "chbTxGGA", tr("GGA"), 1);
    chbTxGLL = NewBit(G, "chbTxGLL", tr("GLL"), 2);
    chbTxVTG = NewBit(G, "chbTxVTG", tr("VTG"), 3);
    chbTxGSx = NewBit(G, "chbTxGSx", tr("GSx"), 4);
    chbGNSS10Hz = NewBit(G, "chbGNSS10Hz", tr("10 Hz"), 11);
    chbTxRMB = NewBit(G, "chbTxRMB", tr("RMB"), 5);
    chbTxAPB = NewBit(G, "chbTxAPB", tr("APB"), 6);
    chbTxXTE = NewBit(G, "chbTxXTE", tr("XTE"), 7);
    chbTxBWX = NewBit(G, "chbTxBWX", tr("BWx"), 8);
    chbTxZTG = NewBit(G, "chbTxZTG", tr("ZTG"), 13);
    chbTxZDA = NewBit(G, "chbTxZDA", tr("ZDA"), 9);
    chbTxMDA = NewBit(G, "chbTxMDA", tr("MDA"), 15);
    chbSpeed10Hz = NewBit(G, "chbSpeed10Hz", tr("VBW/VHW (Speed) at 10 Hz"), 14);
    cbDepth = NewBitList(G, "cbDepth", {"DPT", "DBT"}, 10);
    cbAttitude = NewBitList(G, "cbAttitude", {"XDR", "PFEC"}, 12);
    cbTrueHeading = NewBitList(G, "cbTrueHeading", {"HDT", "THS"}, 16);

    auto* L = new QGridLayout(gbNmeaGen);
    // Three columns: GPS in rows 1 to 6, autopilot in rows 1 to 5, and time, depth, attitude and
    // true heading down column 2. Row 8 heads the miscellaneous pair in row 9.
    L->addWidget(SubHeading(G, tr("GPS")), 0, 0);
    int Row = 1;
    for (QCheckBox* Box : {chbTxRMC, chbTxGGA, chbTxGLL, chbTxVTG, chbTxGSx, chbGNSS10Hz})
        L->addWidget(Box, Row++, 0);
    L->addWidget(SubHeading(G, tr("Autopilot")), 0, 1);
    Row = 1;
    for (QCheckBox* Box : {chbTxRMB, chbTxAPB, chbTxXTE, chbTxBWX, chbTxZTG})
        L->addWidget(Box, Row++, 1);
    L->addWidget(SubHeading(G, tr("System Time:")), 0, 2);
    L->addWidget(chbTxZDA, 1, 2);
    L->addWidget(new QLabel(tr("Depth:"), G), 2, 2);
    L->addWidget(cbDepth, 3, 2);
    L->addWidget(new QLabel(tr("Attitude:"), G), 4, 2);
    L->addWidget(cbAttitude, 5, 2);
    L->addWidget(new QLabel(tr("True heading:"), G), 6, 2);
    L->addWidget(cbTrueHeading, 7, 2);
    L->addWidget(SubHeading(G, tr("Miscellaneous")), 8, 0, 1, 3);
    L->addWidget(chbTxMDA, 9, 0);
    L->addWidget(chbSpeed10Hz, 9, 1, 1, 2);
    L->setRowStretch(10, 1);
}

void TTabOptions::SetN2KPresent(bool Present) {
    gbNmeaGen->setTitle(Present ? tr("NMEA 0183 from NMEA 2000 and SeaTalk")
                                : tr("NMEA 0183 from SeaTalk"));
    chbTxZDA->setText(Present ? tr("ZDA/PGN 126992") : tr("ZDA"));
    // These three are offered only with NMEA 2000. Hiding them keeps their grid cells and their
    // checked state.
    for (QCheckBox* Box : {chbTxZTG, chbGNSS10Hz, chbSpeed10Hz})
        Box->setVisible(Present);
}

void TTabOptions::Bound() {
    BindLists(tabOptions);
    BindBits(tabOptions);
    for (QLineEdit* Edit : {edtUniqueID, edtMbSlaveAddr})
        connect(Edit, &QLineEdit::textEdited, this, [Edit] { SetEditColour(Edit, ecPending); });
    OnUser(edtUniqueID, &QLineEdit::returnPressed, false, [this] { edtUniqueIDKeyPress(); });
    OnUser(edtMbSlaveAddr, &QLineEdit::returnPressed, true, [this] { edtMbSlaveAddrKeyPress(); });
}

void TTabOptions::RefreshGeneralOptions() {
    const TMuxConfig& c = Config();
    RefreshFields(tabOptions);
    // The slave address is shown only in Modbus mode 2; any other mode hides it.
    lblMbSlaveAddr->setVisible(c.ModbusMode == 2);
    edtMbSlaveAddr->setVisible(c.ModbusMode == 2);
    SetN2KPresent(HasN2K());
    // Without NMEA 2000 the group is enabled only while ModeIn1 is 6 or more, so ModeIn1 3 greys
    // it and sets the tooltip. With NMEA 2000, Greyed is false and the enabler is not called, so
    // the group's enabled state is left as it was.
    const bool Greyed = !HasN2K() && c.ModeIn1 < 6;
    if (!HasN2K()) EnableGroupChildren(gbNmeaGen, !Greyed);
    gbNmeaGen->setToolTip(Greyed ? tr("Available while input 1 is in a SeaTalk mode") : QString());
    // After the enabler: a disabled group still shows the stored bits.
    RefreshBits(tabOptions);
    SetEditColour(edtUniqueID, ecNormal);
    SetEditColour(edtMbSlaveAddr, ecNormal);
}

void TTabOptions::edtUniqueIDKeyPress() {
    // Reset first so an earlier red clears before the new check. A failing check turns it red
    // again and raises before anything is stored or sent.
    SetEditColour(edtUniqueID, ecNormal);
    // From now on also the key of the multiplexer's own source tags.
    const QByteArray Text = edtUniqueID->text().toLatin1();
    if (!ValidUniqueID(Text)) {
        SetEditColour(edtUniqueID, ecInvalid);
        throw EHNXError(tr("A unique ID holds only letters and digits, at most 12"));
    }
    Config().UID = Text;
    Session->SendGroup(cgUI);
    edtUniqueID->deselect();
}

void TTabOptions::edtMbSlaveAddrKeyPress() {
    // A value the check rejects raises before storing, so the edit keeps its pending colour and
    // nothing is sent.
    const quint32 Address = EditNumber(edtMbSlaveAddr);
    if (!ValidSlaveAddress(Address)) throw EHNXError("Not a valid slave address (1-247)");
    Config().ModbusSlvAddr = Address;
    Session->SendGroup(cgMBSlave);
    SetEditColour(edtMbSlaveAddr, ecNormal);
    edtMbSlaveAddr->deselect();
}
