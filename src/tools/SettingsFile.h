#pragma once
// The tool's remembered settings (the connection, the window's place), written as safely as
// every other file. QSettings writes its file with QSaveFile, whose commit() in Qt 6.4 reports
// success after its last flush failed: on a full disk the settings would be replaced by an
// empty file. Here QSettings only makes the text, in a scratch folder beside the file; the
// text is read back by a QSettings that never saw it, and only text that holds every value
// replaces the file, through the safe writer. Raises EInOutError naming the file.
#include <QSettings>
#include <functional>

// The file QSettings("Keelworks", App) reads.
QString StoredSettingsPath(const QString& App);
// Applies Change to the settings stored in FileName (an INI file, as QSettings writes on
// this platform) and writes them back.
void SaveSettingsFile(const QString& FileName, const std::function<void(QSettings&)>& Change);
// The same for QSettings("Keelworks", App).
inline void SaveStoredSettings(const QString& App, const std::function<void(QSettings&)>& Change) {
    SaveSettingsFile(StoredSettingsPath(App), Change);
}
