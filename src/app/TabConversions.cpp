/*
 * Builds the Conversions page: a group box of conversion check boxes created by NewBit, the
 * true-wind speed list, and three data-source lists, each with a hidden label for an NMEA 2000
 * device. The Tag property on the source lists and labels holds the slot number, 0 to 2, which
 * Bound and the event filter read back. The layout puts heading, speed and miscellaneous boxes in
 * the left column, and wind boxes, the true-wind list and the sources grid in the right.
 */
#include "app/TabConversions.h"

#include "app/WindowControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

TTabConversions::TTabConversions(QWidget* Page) : TConfigTab(Page), tabConversions(Page) {
    gbConversions = NewControl<QGroupBox>(Page, "gbConversions", tr("NMEA 0183 Conversions"));
    QWidget* G = gbConversions;
    chbCnvHDGConv = NewBit(G, "chbCnvHDGConv", tr("Heading Magnetic <--> True (HDG <--> HDT)"), 0);
    chbCnvRevHdng = NewBit(G, "chbCnvRevHdng", tr("Reverse Heading  (HDM/HDG/HDT/THS)"), 1);
    chbCnvCOGtoHDT = NewBit(G, "chbCnvCOGtoHDT", tr("COG to True Heading (VTG -> HDT)"), 2);
    chbCnvHDTtoTHS = NewBit(G, "chbCnvHDTtoTHS", tr("HDT <-> THS"), 11);
    chbCnvVWRtoMWV = NewBit(G, "chbCnvVWRtoMWV", tr("VWR <--> MWV"), 3);
    chbCnvReltoTheorWind =
        NewBit(G, "chbCnvReltoTheorWind", tr("Apparent to True Wind (MWV,R -> MWV,T)"), 4);
    chbCnvWindDir = NewBit(G, "chbCnvWindDir", tr("Calculate Wind Direction (MWV,T -> MWD)"), 5);
    chbCnvRevWind = NewBit(G, "chbCnvRevWind", tr("Reverse Wind Angle (MWV)"), 6);
    chbCnvVTGConv = NewBit(G, "chbCnvVTGConv", tr("GPS Speed to Log Speed (VTG -> VHW)"), 7);
    chbCnvVHWConv = NewBit(G, "chbCnvVHWConv", tr("Log Speed to GPS Speed (VHW -> VTG)"), 8);
    chbCnvRevSpeed = NewBit(G, "chbCnvRevSpeed", tr("Reverse Speed (VBW)"), 9);
    chbCnvHDGInVHW = NewBit(G, "chbCnvHDGInVHW", tr("Combine Heading and Speed into VHW"), 10);
    chbCnvTLLtoWPL = NewBit(G, "chbCnvTLLtoWPL", tr("TLL to WPL"), 12);
    // A bit of the NMEA 2000 option word, shown here beside its companion.
    chbCnvTLLtoPGN130074 = NewBit(G, "chbCnvTLLtoPGN130074", tr("TLL to PGN 130074"), 17);
    // Hidden at construction; RefreshConversions shows it only when HasN2K is true.
    chbCnvTLLtoPGN130074->hide();
    cbTrueWind = NewControl<QComboBox>(G, "cbTrueWind");
    cbTrueWind->addItems({tr("STW"), tr("SOG")});
    // Starts with no selection until a refresh sets it from the model.
    cbTrueWind->setCurrentIndex(-1);
    cbTrueWind->setProperty("Tag", 15);

    auto NewSource = [G](const char* Name, int Slot) {
        auto* Box = NewControl<QComboBox>(G, Name);
        // Index 0 is "--", 1 to 4 are inputs and 5 is "N". RefreshDataSources removes index 5 or
        // adds it back, depending on whether "N" is offered.
        Box->addItems({"--", "1", "2", "3", "4", tr("N")});
        Box->setCurrentIndex(-1);
        Box->setProperty("Tag", Slot);
        return Box;
    };
    auto NewSourceLabel = [G](const char* Name, int Slot) {
        auto* L = NewControl<QLabel>(G, Name);
        L->setProperty("Tag", Slot);
        L->setCursor(Qt::PointingHandCursor);
        L->setTextFormat(Qt::PlainText); // "<Click>" is text, not markup
        // Shown only while the slot's source is "N".
        L->hide();
        return L;
    };
    cbPrimHdgSrc = NewSource("cbPrimHdgSrc", 0);
    cbRotHdgSrc = NewSource("cbRotHdgSrc", 1);
    cbRotWindSrc = NewSource("cbRotWindSrc", 2);
    lblN2kPrimHdgSrc = NewSourceLabel("lblN2kPrimHdgSrc", 0);
    lblN2kRotHdgSrc = NewSourceLabel("lblN2kRotHdgSrc", 1);
    lblN2kRotWindSrc = NewSourceLabel("lblN2kRotWindSrc", 2);

    // Stretching both columns by 1 splits the group box's width evenly between them.
    auto* L = new QGridLayout(gbConversions);
    L->setColumnStretch(0, 1);
    L->setColumnStretch(1, 1);
    auto* Left = new QVBoxLayout;
    Left->addWidget(SubHeading(G, tr("Heading")));
    for (QCheckBox* Box : {chbCnvHDGConv, chbCnvRevHdng, chbCnvCOGtoHDT, chbCnvHDTtoTHS})
        Left->addWidget(Box);
    Left->addSpacing(8);
    Left->addWidget(SubHeading(G, tr("Speed")));
    for (QCheckBox* Box : {chbCnvVTGConv, chbCnvVHWConv, chbCnvRevSpeed, chbCnvHDGInVHW})
        Left->addWidget(Box);
    Left->addSpacing(8);
    Left->addWidget(SubHeading(G, tr("Miscellaneous")));
    Left->addWidget(chbCnvTLLtoWPL);
    Left->addWidget(chbCnvTLLtoPGN130074);
    Left->addStretch();

    auto* Right = new QVBoxLayout;
    Right->addWidget(SubHeading(G, tr("Wind")));
    for (QCheckBox* Box : {chbCnvVWRtoMWV, chbCnvReltoTheorWind, chbCnvWindDir, chbCnvRevWind})
        Right->addWidget(Box);
    auto* TrueWind = new QHBoxLayout;
    TrueWind->addWidget(new QLabel(tr("Speed source for True Wind:"), G));
    TrueWind->addWidget(cbTrueWind);
    TrueWind->addStretch();
    Right->addLayout(TrueWind);
    Right->addSpacing(8);
    Right->addWidget(SubHeading(G, tr("Data Sources")));
    auto* Sources = new QGridLayout;
    const QStringList Captions = {tr("Main Heading:"), tr("Rotating Heading:"),
                                  tr("Rotating Wind:")};
    const QList<QComboBox*> Lists = {cbPrimHdgSrc, cbRotHdgSrc, cbRotWindSrc};
    const QList<QLabel*> Labels = {lblN2kPrimHdgSrc, lblN2kRotHdgSrc, lblN2kRotWindSrc};
    // One row per slot: caption, list, and NMEA 2000 label.
    for (int Slot = 0; Slot < 3; ++Slot) {
        Sources->addWidget(new QLabel(Captions[Slot], G), Slot, 0);
        Sources->addWidget(Lists[Slot], Slot, 1);
        Sources->addWidget(Labels[Slot], Slot, 2);
    }
    // The label column takes the spare width, so long device names have room.
    Sources->setColumnStretch(2, 1);
    Right->addLayout(Sources);
    Right->addStretch();

    L->addLayout(Left, 0, 0);
    L->addLayout(Right, 0, 1);
    // The group box fills the whole page.
    auto* Layout = new QVBoxLayout(Page);
    Layout->addWidget(gbConversions);
}
