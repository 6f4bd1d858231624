/*
 * Finds the plot module once per run and hands out plots made by its factory. Factory searches the
 * folder given to SetLoadPlotFolder first, then the program's folder, then the module folder
 * relative to it. The first file that loads as an ILoadPlotFactory is kept in a static, so later
 * calls skip the search.
 */
#include "tools/LoadPlotModule.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPluginLoader>

namespace {

QString& ExtraFolder() {
    static QString Folder;
    return Folder;
}

ILoadPlotFactory* Factory(QString& Error) {
    static ILoadPlotFactory* Loaded = nullptr;
    static QString Failure;
    if (Loaded) return Loaded;
    const QString App = QCoreApplication::applicationDirPath();
    // Both macros are fixed at build time: the module folder relative to the program's folder, and
    // the module's file name.
    QStringList Folders{App, App + QStringLiteral("/../" HNX_PLOT_MODULE_DIR)};
    if (!ExtraFolder().isEmpty()) Folders.prepend(ExtraFolder());
    for (const QString& Folder : Folders) {
        const QString File = Folder + QStringLiteral("/" HNX_PLOT_MODULE_FILE);
        if (!QFileInfo::exists(File)) continue;
        // Kept loaded for the rest of the run: the plot's widgets are made of its code.
        QPluginLoader Loader(File);
        // Only a successful load is kept, so after a failure the next call searches again.
        if (auto* F = qobject_cast<ILoadPlotFactory*>(Loader.instance())) return Loaded = F;
        // Later folders are still tried; the last loader's reason is what is reported.
        Failure = Loader.errorString();
    }
    // With no such file in any folder, the message names the file instead.
    Error = Failure.isEmpty() ? QCoreApplication::translate("TStats", "%1 was not found")
                                    .arg(QStringLiteral(HNX_PLOT_MODULE_FILE))
                              : Failure;
    return nullptr;
}

} // namespace

ILoadPlot* CreateLoadPlot(QWidget* Parent, QString& Error) {
    ILoadPlotFactory* F = Factory(Error);
    return F ? F->Create(Parent) : nullptr;
}

void SetLoadPlotFolder(const QString& Folder) {
    ExtraFolder() = Folder;
}
