/*
 * Compares two configuration models in the text the configuration file would hold, and copies
 * chosen differences from one into the other. DiffConfigs gives one TDifference per Configuration
 * key and per table position that differs, named by EntryKey. TargetOf reads such a key back into
 * a settings group, or into a section and index, which TakeDifferences uses to copy the file's
 * side. LoadOver and KeepWhatIsNotSent build the model a device would hold after a file load.
 */
#include "config/ConfigDiff.h"

#include "config/ConfigFile.h"
#include "protocol/Commands.h"
#include "protocol/SettingRules.h"

#include <algorithm>

QList<QByteArray> SectionValues(const TMuxConfig& C, int Section) {
    switch (Section) {
    case tsRouting: return RoutingValues(C);
    case tsModbus: return ModbusValues(C);
    case tsDataSources: return DataSourceValues(C);
    default: return MobValues(C);
    }
}

// Routing keys are zero-padded to two digits and the other sections are not: EntryKey(tsRouting,
// 0) gives "Routing/R01", and EntryKey(tsModbus, 2) gives "ModBus/R3".
QByteArray EntryKey(int Section, int Index) {
    return QByteArray(ConfigTableSections[Section]) + '/' +
           (Section == tsRouting ? RoutingKey(Index) : TableKey(Index));
}

QList<TDifference> DiffConfigs(const TMuxConfig& Device, const TMuxConfig& File) {
    QList<TDifference> out;
    for (const TConfigField* f : ConfigFileFields()) {
        const QByteArray d = FormatField(*f, Device), fv = FormatField(*f, File);
        if (d != fv) out.append({f->IniKey, d, fv});
    }
    for (int s = 0; s < int(std::size(ConfigTableSections)); ++s) {
        const QList<QByteArray> d = SectionValues(Device, s), fv = SectionValues(File, s);
        // Positions are compared up to the longer list; a side with no entry at a position is
        // nullopt, so an added or removed entry shows with one side empty.
        for (qsizetype i = 0; i < qMax(d.size(), fv.size()); ++i) {
            std::optional<QByteArray> dv, ff;
            if (i < d.size()) dv = d[i];
            if (i < fv.size()) ff = fv[i];
            if (dv == ff) continue;
            // Two data-source texts that differ are compared again as FormatDataSource renders
            // them, and skipped when those agree.
            if (s == tsDataSources && dv && ff &&
                FormatDataSource(int(i), Device.DataSrcTable[std::size_t(i)]) ==
                    FormatDataSource(int(i), File.DataSrcTable[std::size_t(i)]))
                continue;
            out.append({EntryKey(s, int(i)), dv, ff});
        }
    }
    return out;
}

TDifferenceTarget TargetOf(const TDifference& D) {
    TDifferenceTarget t;
    if (const TConfigField* f = FindIniField(D.Key)) {
        t.Group = GroupOf(*f).Id;
        return t;
    }
    // "Section/R<n>": the entry n, from 1.
    for (int s = 0; s < int(std::size(ConfigTableSections)); ++s) {
        const QByteArray prefix = QByteArray(ConfigTableSections[s]) + "/R";
        if (!D.Key.startsWith(prefix)) continue;
        bool ok = false;
        // toInt accepts leading zeros, so "Routing/R01" gives index 0. A key that matches no field
        // and no section leaves Group empty and Section at -1, and TakeDifferences then does
        // nothing with it.
        const int n = D.Key.mid(prefix.size()).toInt(&ok);
        if (ok && n >= 1) {
            t.Section = s;
            t.Index = n - 1;
        }
    }
    return t;
}

void CopyConfig(const TMuxConfig& From, TMuxConfig& To) {
    for (const TConfigGroup& g : ConfigGroups())
        for (const TConfigField& f : g.Fields) {
            if (f.Number) To.*f.Number = From.*f.Number;
            if (f.Text) To.*f.Text = From.*f.Text;
        }
    To.RoutingTable = From.RoutingTable;
    To.ModbusTable = From.ModbusTable;
    To.MOBTable = From.MOBTable;
    To.DataSrcTable = From.DataSrcTable;
}

// LoadInto empties the routing, ModBus and MOB lists and gives absent Configuration keys their
// defaults. The device's values therefore remain in places such as data-source slots past the
// file's entries.
void LoadOver(const TConfigFile& File, const TMuxConfig& Device, TMuxConfig& Out) {
    CopyConfig(Device, Out);
    File.LoadInto(Out);
    KeepWhatIsNotSent(Device, Out);
}

void KeepWhatIsNotSent(const TMuxConfig& Device, TMuxConfig& Out) {
    if (!ValidSlaveAddress(Out.ModbusSlvAddr)) Out.ModbusSlvAddr = Device.ModbusSlvAddr;
}

namespace {
// One table entry at Index from File's list into Into's: replaced, appended or removed.
// Removals run last and from the end, so the positions of the others hold.
template <class T> void TakeEntry(const QList<T>& File, QList<T>& Into, int Index) {
    // An Index past the file's list does nothing; an Index that lies only past Into's list puts
    // the entry at the end of Into's list.
    if (Index < File.size() && Index < Into.size())
        Into[Index] = File[Index];
    else if (Index < File.size())
        Into.append(File[Index]);
}
} // namespace

void TakeDifferences(const QList<TDifference>& Chosen, const TMuxConfig& File, TMuxConfig& Into) {
    QList<std::pair<int, int>> removed; // (section, index)
    for (const TDifference& d : Chosen) {
        const TDifferenceTarget t = TargetOf(d);
        if (t.Group) {
            const TConfigField* f = FindIniField(d.Key);
            if (f->Number) Into.*f->Number = File.*f->Number;
            if (f->Text) Into.*f->Text = File.*f->Text;
            continue;
        }
        if (!d.File) {
            removed.append({t.Section, t.Index});
            continue;
        }
        switch (t.Section) {
        case tsRouting: TakeEntry(File.RoutingTable, Into.RoutingTable, t.Index); break;
        case tsModbus: TakeEntry(File.ModbusTable, Into.ModbusTable, t.Index); break;
        case tsMob: TakeEntry(File.MOBTable, Into.MOBTable, t.Index); break;
        case tsDataSources:
            if (t.Index >= 0 && t.Index < TMuxConfig::DataSrcSlots)
                Into.DataSrcTable[std::size_t(t.Index)] = File.DataSrcTable[std::size_t(t.Index)];
            break;
        default: break;
        }
    }
    // Sorting by index alone, highest first, is enough because each section is its own list:
    // removing R4 before R2 keeps index 1 pointing at the second entry.
    std::sort(removed.begin(), removed.end(), [](auto a, auto b) { return a.second > b.second; });
    for (const auto& [s, i] : removed) {
        // Data-source slots are fixed, so a removal there changes nothing; an index past the
        // current list is skipped.
        if (s == tsRouting && i < Into.RoutingTable.size()) Into.RoutingTable.removeAt(i);
        if (s == tsModbus && i < Into.ModbusTable.size()) Into.ModbusTable.removeAt(i);
        if (s == tsMob && i < Into.MOBTable.size()) Into.MOBTable.removeAt(i);
    }
}
