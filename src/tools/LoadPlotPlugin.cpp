// The plot module's entry: Qt's plugin loader finds this factory by its interface.

#include "tools/LoadPlot.h"
#include "tools/LoadPlotModule.h"

#include <QObject>

class TLoadPlotFactory : public QObject, public ILoadPlotFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID HNX_LOAD_PLOT_IID)
    Q_INTERFACES(ILoadPlotFactory)
public:
    ILoadPlot* Create(QWidget* Parent) override { return new TLoadPlot(Parent); }
};

#include "LoadPlotPlugin.moc"
