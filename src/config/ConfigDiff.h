#pragma once
// The comparison of two configuration models, key by key in the file's names and value
// forms, and taking chosen differences from one into the other. hnxctl's diff and the
// window's comparison both use it, so they always agree on what differs.

#include "config/MuxConfig.h"
#include "protocol/ConfigGroups.h"

#include <QByteArray>
#include <QList>
#include <optional>

// The table sections as they appear in listings and comparisons, in file order.
inline constexpr const char* ConfigTableSections[] = {"Routing", "ModBus", "Data Sources",
                                                      "AIS MOB"};
enum TTableSection : uint8_t { tsRouting, tsModbus, tsDataSources, tsMob };

// The entries of one table section (TTableSection) as the file writes them.
QList<QByteArray> SectionValues(const TMuxConfig& C, int Section);
// "Routing/R01", "ModBus/M01", ...
QByteArray EntryKey(int Section, int Index);

struct TDifference {
    QByteArray Key;
    std::optional<QByteArray> Device; // nullopt: no such entry on the device
    std::optional<QByteArray> File;   // nullopt: no such entry in the file
};
// Key by key where the two models differ. Data sources count as equal when the multiplexer
// would receive the same command for them (no source is no source, however written).
QList<TDifference> DiffConfigs(const TMuxConfig& Device, const TMuxConfig& File);

// Where a difference goes to the multiplexer: a settings group, or a table section.
struct TDifferenceTarget {
    std::optional<TConfigGroupId> Group; // a "Configuration" key
    int Section = -1;                    // a table entry: TTableSection
    int Index = -1;                      // its position in the section
};
TDifferenceTarget TargetOf(const TDifference& D);

class TConfigFile;
// The model a load of File would leave on a device that holds Device: what the file does
// not name stays, and a slave address that is none keeps the device's (a load sends none).
void LoadOver(const TConfigFile& File, const TMuxConfig& Device, TMuxConfig& Out);

// What a send can change of Device, in Out: a slave address that is none keeps the device's.
void KeepWhatIsNotSent(const TMuxConfig& Device, TMuxConfig& Out);

// Every field, table and data source of From into To (no notifications).
void CopyConfig(const TMuxConfig& From, TMuxConfig& To);
// Takes the file's side of the chosen differences (of DiffConfigs(Into, File)) into Into: a
// key's value, a table entry changed, added or removed. No notifications.
void TakeDifferences(const QList<TDifference>& Chosen, const TMuxConfig& File, TMuxConfig& Into);
