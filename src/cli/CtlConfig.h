#pragma once
// hnxctl's views of a configuration model: KEY=VALUE listings in the file's names and value
// forms, changes by key, the key-by-key comparison with a file, and their JSON forms.

#include "cli/CtlJson.h"
#include "config/ConfigDiff.h"
#include "config/MuxConfig.h"
#include "protocol/ConfigGroups.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

struct TKeyValue {
    QByteArray Key;   // "Baud In1", or "Routing/R01" for a table entry
    QByteArray Value; // as the file writes it
};

// The table sections as they appear in listings, in file order.
inline constexpr const auto& CtlTableSections = ConfigTableSections;

// Every "Configuration" key, then every table entry as SECTION/KEY.
QList<TKeyValue> ConfigListing(const TMuxConfig& C);
// Keys named on the command line: a "Configuration" key or a table section. False with the
// reason in Error for any other.
bool CheckListingKeys(const QStringList& Keys, QString& Error);
// The listing limited to Keys (all when empty).
QList<TKeyValue> FilterListing(const QList<TKeyValue>& L, const QStringList& Keys);
// {"Configuration": {...}, "Routing": [...], ...} of the (filtered) listing.
QByteArray ListingJson(const QList<TKeyValue>& L, const QStringList& Keys);
// What get prints of a configuration, a device's or a file's: KEY=VALUE lines of the keys
// asked for, or one JSON object.
void PrintListing(const TMuxConfig& C, const QStringList& Keys, bool Json);

// One "KEY=VALUE" into the model, strictly: the key must be a "Configuration" key of the
// file and the value of its form (a decimal or "$"/"0x" hexadecimal integer; hexadecimal
// digits for the bit words; a text) and within the rules the window keeps
// (SettingRules.h; HasN2K: the model's lists). "KEY+=BIT" / "KEY-=BIT" set or clear one bit
// of a bit word by name. Group is the group to send.
bool ApplySetting(const QString& Assignment, TMuxConfig& C, TConfigGroupId& Group, QString& Error,
                  bool HasN2K = true);

// CopyConfig and DiffConfigs, the comparison the window shares: config/ConfigDiff.h.
// "KEY: device VALUE, file VALUE" ("(none)" for a missing entry).
QByteArray DifferenceLine(const TDifference& D);
QByteArray DiffJson(const QList<TDifference>& Diffs);
