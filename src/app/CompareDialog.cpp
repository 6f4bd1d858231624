/*
 * Shows each difference between a file and the connected multiplexer as a table row: the key with
 * a tick box, the device's value and the file's value. Row r always stands for Diffs[r], so
 * Chosen() reads the ticks back by index and returns the ticked differences. The caller acts on
 * exec()'s result: SendChosen, SendAll or rejection. Every tick change recounts the ticked rows
 * into the summary, and Send is enabled only while at least one row is ticked.
 */
#include "app/CompareDialog.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// Text of one cell: "(none)" when that side lacks the key, else the raw value followed by
// Meaning's text in brackets when it has any; value "1" with meaning "on" gives "1 (on)".
QString Shown(const QByteArray& Key, const std::optional<QByteArray>& Value,
              const TCompareDialog::TMeaning& Meaning) {
    if (!Value) return TCompareDialog::tr("(none)");
    const QString Text = QString::fromLatin1(*Value);
    const QString Means = Meaning ? Meaning(Key, *Value) : QString();
    return Means.isEmpty() ? Text : TCompareDialog::tr("%1 (%2)").arg(Text, Means);
}
} // namespace

TCompareDialog::TCompareDialog(const QList<TDifference>& Differences, const QString& FileName,
                               bool OfferSendAll, const TMeaning& Meaning, QWidget* Parent)
    : QDialog(Parent), Diffs(Differences) {
    setObjectName("CompareDialog");
    setWindowTitle(tr("Compare with Multiplexer"));
    auto* Layout = new QVBoxLayout(this);
    lblSummary = new QLabel(this);
    lblSummary->setObjectName("lblSummary");
    lblSummary->setWordWrap(true);
    Layout->addWidget(lblSummary);

    grDiffs = new QTableWidget(int(Diffs.size()), 3, this);
    grDiffs->setObjectName("grDiffs");
    const QString Name = QFileInfo(FileName).fileName();
    grDiffs->setHorizontalHeaderLabels(
        {tr("Setting"), tr("Multiplexer"), Name.isEmpty() ? tr("File") : Name});
    grDiffs->verticalHeader()->hide();
    grDiffs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grDiffs->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int r = 0; r < Diffs.size(); ++r) {
        const TDifference& d = Diffs[r];
        auto* Key = new QTableWidgetItem(QString::fromLatin1(d.Key));
        // Only this column is checkable, and every row starts ticked, so pressing Send straight
        // away takes the file's value for each differing key.
        Key->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        Key->setCheckState(Qt::Checked);
        Key->setToolTip(tr("Ticked: the multiplexer takes the file's value"));
        grDiffs->setItem(r, 0, Key);
        grDiffs->setItem(r, 1, new QTableWidgetItem(Shown(d.Key, d.Device, Meaning)));
        grDiffs->setItem(r, 2, new QTableWidgetItem(Shown(d.Key, d.File, Meaning)));
    }
    grDiffs->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grDiffs->horizontalHeader()->setStretchLastSection(true);
    // Connected after the rows are filled, so filling the table fires no recount; the explicit
    // ShowCount at the end gives the first summary.
    connect(grDiffs, &QTableWidget::itemChanged, this, [this] { ShowCount(); });
    Layout->addWidget(grDiffs);

    auto* Buttons = new QHBoxLayout;
    const auto Button = [&](const char* Object, const QString& Caption) {
        auto* B = new QPushButton(Caption, this);
        B->setObjectName(Object);
        // Without auto-default, pressing Enter in the table presses none of these buttons.
        B->setAutoDefault(false);
        Buttons->addWidget(B);
        return B;
    };
    btnTakeAll = Button("btnTakeAll", tr("Take All from File"));
    btnKeepAll = Button("btnKeepAll", tr("Keep All of Device"));
    Buttons->addStretch();
    btnSendChosen = Button("btnSendChosen", tr("Send"));
    btnSendAll = Button("btnSendAll", tr("Send All"));
    btnCancel = Button("btnCancel", tr("Cancel"));
    btnSendAll->setVisible(OfferSendAll);
    btnSendAll->setToolTip(tr("Sends the whole configuration, as a load always did"));
    Layout->addLayout(Buttons);
    connect(btnTakeAll, &QPushButton::clicked, this, [this] { TickAll(true); });
    connect(btnKeepAll, &QPushButton::clicked, this, [this] { TickAll(false); });
    // SendChosen is 1, the same value as QDialog::Accepted, so a caller testing for Accepted also
    // sees Send.
    connect(btnSendChosen, &QPushButton::clicked, this, [this] { done(SendChosen); });
    connect(btnSendAll, &QPushButton::clicked, this, [this] { done(SendAll); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(640, 420);
    ShowCount();
}

QList<TDifference> TCompareDialog::Chosen() const {
    QList<TDifference> out;
    for (int r = 0; r < Diffs.size(); ++r)
        if (grDiffs->item(r, 0)->checkState() == Qt::Checked) out << Diffs[r];
    return out;
}

void TCompareDialog::TickAll(bool Take) {
    for (int r = 0; r < grDiffs->rowCount(); ++r)
        grDiffs->item(r, 0)->setCheckState(Take ? Qt::Checked : Qt::Unchecked);
}

void TCompareDialog::ShowCount() {
    const qsizetype Taken = Chosen().size();
    // With no differences Taken is 0 and Send stays disabled, which leaves Cancel or Send All.
    if (Diffs.isEmpty())
        lblSummary->setText(tr("The multiplexer already holds this configuration: nothing "
                               "differs."));
    else
        lblSummary->setText(tr("%n setting(s) differ. Ticked rows take the file's value, the "
                               "others keep the multiplexer's; %1 ticked.",
                               nullptr, int(Diffs.size()))
                                .arg(Taken));
    btnSendChosen->setEnabled(Taken > 0);
}
