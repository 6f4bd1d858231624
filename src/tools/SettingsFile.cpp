#include "tools/SettingsFile.h"

#include "nmea/Errors.h"
#include "tools/SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

QString StoredSettingsPath(const QString& App) {
    return QSettings(QStringLiteral("Keelworks"), App).fileName();
}

namespace {
[[noreturn]] void Fail(const QString& FileName, const QString& Why) {
    throw EInOutError(
        QCoreApplication::translate("TConfigFile", "Unable to save the settings to %1.\r%2")
            .arg(FileName, Why));
}

QVariantMap Values(const QSettings& S) {
    QVariantMap values;
    for (const QString& key : S.allKeys())
        values.insert(key, S.value(key));
    return values;
}

// Read back from text, a number or a flag is text again; rectangles and byte arrays keep
// their type.
bool SameValues(const QVariantMap& Wanted, const QVariantMap& Read) {
    if (Wanted.keys() != Read.keys()) return false;
    for (auto it = Wanted.cbegin(); it != Wanted.cend(); ++it) {
        const QVariant& read = Read[it.key()];
        if (it.value() != read &&
            !(read.typeId() == QMetaType::QString && it.value().toString() == read.toString()))
            return false;
    }
    return true;
}
} // namespace

void SaveSettingsFile(const QString& FileName, const std::function<void(QSettings&)>& Change) {
    const QFileInfo target(FileName);
    // The folder may not exist yet on a first start.
    if (!QDir().mkpath(target.absolutePath()))
        Fail(FileName, QCoreApplication::translate("TConfigFile", "No folder."));
    QTemporaryDir scratch(target.absolutePath() + QStringLiteral("/.settings-XXXXXX"));
    if (!scratch.isValid()) Fail(FileName, scratch.errorString());

    // The text QSettings makes of the old values and the change.
    QVariantMap wanted;
    {
        const QSettings old(FileName, QSettings::IniFormat);
        QSettings made(scratch.filePath(QStringLiteral("made.conf")), QSettings::IniFormat);
        const QVariantMap oldValues = Values(old);
        for (auto it = oldValues.cbegin(); it != oldValues.cend(); ++it)
            made.setValue(it.key(), it.value());
        Change(made);
        made.sync();
        if (made.status() != QSettings::NoError)
            Fail(FileName, QCoreApplication::translate("TConfigFile", "Write error."));
        wanted = Values(made);
    }
    QFile madeFile(scratch.filePath(QStringLiteral("made.conf")));
    QByteArray text;
    if (wanted.isEmpty()) {
        text.clear(); // all removed: QSettings may have left no file at all
    } else {
        if (!madeFile.open(QIODevice::ReadOnly)) Fail(FileName, madeFile.errorString());
        text = madeFile.readAll();
        madeFile.close();
        // Read back under a name no QSettings of this program has seen: QSettings keeps what
        // it wrote, and would answer from memory.
        WriteWholeFile(scratch.filePath(QStringLiteral("check.conf")), text);
        const QSettings check(scratch.filePath(QStringLiteral("check.conf")), QSettings::IniFormat);
        if (check.status() != QSettings::NoError || !SameValues(wanted, Values(check)))
            Fail(FileName, QCoreApplication::translate("TConfigFile",
                                                       "The settings could not be written whole."));
    }
    WriteWholeFile(FileName, text);
}
