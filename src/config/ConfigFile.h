#pragma once
// The configuration file: the model as an INI file, and back.
//
//   [Information]        written only: tool, device, firmware version, serial number
//   [Configuration]      one key per field of protocol/ConfigGroups, in the file's key order
//   [Routing]            R01, R02, ...   "GPRMC,01,00,30,0000000000000000"
//   [ModBus]             R1, R2, ...     "1,100,H,I,0,1,P,B,ENG"
//   [Data Sources]       R1, R2, R3      "N,00A0B0C0D0E0F001"
//   [AIS MOB]            R1, R2, ...     "970123456"
//
// Key names keep their spaces and order, lines end in CR LF (LF alone is read as well), and
// sections the tool does not know are kept where they stand, ahead of the six it rewrites.
// SimpleIni does the INI text; QSettings cannot (it escapes spaces and sorts keys).
//
// Reading is lenient, as older files expect: a missing key or an integer that does not
// convert takes its default, a hexadecimal word that does not convert leaves the rest of
// its group (the default routes; the three option words) unchanged, and a table value with
// a missing or bad field is skipped.

#include "config/MuxConfig.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

// What goes into the "Information" section.
struct TConfigFileInfo {
    QByteArray AppName; // "Harbinet-3 Configuration Tool V" + the tool's version
    QByteArray Device;
    QByteArray FwVer;
    QByteArray Serial;
};

// The section and key names the tool owns, in the order it writes them.
inline constexpr const char* IniInformation = "Information";
inline constexpr const char* IniConfiguration = "Configuration";
inline constexpr const char* IniRouting = "Routing";
inline constexpr const char* IniModbus = "ModBus";
inline constexpr const char* IniDataSources = "Data Sources";
inline constexpr const char* IniMob = "AIS MOB";

class TConfigFile {
public:
    TConfigFile();
    ~TConfigFile();
    TConfigFile(TConfigFile&&) noexcept;
    TConfigFile& operator=(TConfigFile&&) noexcept;

    // Parses INI text (never fails: whatever is not INI is ignored).
    static TConfigFile FromText(const QByteArray& Text);
    // Reads a file; raises EInOutError "Unable to read <name>" when it is missing or
    // cannot be read.
    static TConfigFile Read(const QString& FileName);

    // The file holds a "Configuration" section: it was written by this tool (or one like it).
    bool HasConfiguration() const;
    // Empty when the "Configuration" section holds every key that every saved file has and
    // none the tool does not know; else what is wrong, for a question to the user:
    // "boat.ini lacks 23 of the 45 settings" (a file cut short), "... holds 1 setting the
    // tool does not know: Baud O". A missing section is HasConfiguration's case, not this.
    QString Incomplete(const QString& FileName) const;

    // Replaces the model's scalar settings and tables with the file's; data sources the
    // file does not name keep their values. Fires the change notifications. A table entry
    // with a number too large for its field is left out, not narrowed; Refused (when given)
    // gets one line for each: "ModBus R2: Slave "300" is not 0..255.".
    void LoadInto(TMuxConfig& C, QStringList* Refused = nullptr) const;

    // Values that no device can read, one line each ("Configuration Talker ID1: "P1" may
    // not start with P", "AIS MOB R2: "97*1" holds a character no sentence can carry."):
    // texts and numbers outside the window's rules (SettingRules.h) and table numbers too
    // large for their fields. A load sends nothing while there are any, unless forced.
    QStringList Problems(bool HasN2K) const;

    // Replaces the six sections with the model's (foreign sections stay, ahead of them).
    void Store(const TMuxConfig& C, const TConfigFileInfo& Info);
    // The INI text with CR LF line ends.
    QByteArray Text() const;
    // Writes Text() atomically (a temporary file renamed over the old one); raises
    // EInOutError "Unable to write to <name>" and leaves an old file whole.
    void Write(const QString& FileName) const;

    // Keys and values of a section in file order (empty when it is missing).
    QList<std::pair<QByteArray, QByteArray>> Section(const char* Name) const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> D;
};

// Load: the file into the model (raises EInOutError when it cannot be read).
void LoadConfigFile(const QString& FileName, TMuxConfig& C);
// Save: the model into FileName, keeping the file's foreign sections; an empty name writes
// nothing. Raises EInOutError "Unable to write to <name>".
void SaveConfigFile(const QString& FileName, const TMuxConfig& C, const TConfigFileInfo& Info);

// The value forms of the table sections, as the file writes them.
QByteArray RouteValue(const TRoute& R);
QByteArray ModbusValue(const TModbus& M);
QByteArray DataSourceValue(const TDataSrc& D);
// The key names of the table sections: "R01".. for Routing, "R1".. for the others.
QByteArray RoutingKey(int Index);
QByteArray TableKey(int Index);

// The "Configuration" section's key/value pairs of a model, in file order (with
// "Config Version"), and each table section's values, as Save writes them.
QList<std::pair<QByteArray, QByteArray>> ConfigurationValues(const TMuxConfig& C);
QList<QByteArray> RoutingValues(const TMuxConfig& C);
QList<QByteArray> ModbusValues(const TMuxConfig& C);
QList<QByteArray> DataSourceValues(const TMuxConfig& C);
QList<QByteArray> MobValues(const TMuxConfig& C);
