#include "sim/SimConfig.h"

const QList<TSimGroup>& SimGroups() {
    static const QList<TSimGroup> g;
    return g;
}
const TSimGroup* FindSimGroup(TPKWMCmd) {
    return nullptr;
}
TSimConfig TSimConfig::Defaults() {
    return {};
}
bool TSimConfig::LoadProfile(const QString&, bool, QString*) {
    return false;
}
quint64 TSimConfig::Number(const QByteArray&) const {
    return 0;
}
