// The configuration file reader over any text: loading never fails, and once a loaded model
// has been saved and loaded again (which settles the forms a load normalises, such as an
// empty data-source input becoming 0), further saves and loads change nothing.
#include "FuzzCheck.h"
#include "config/ConfigFile.h"
#include "config/MuxConfig.h"

namespace {
QByteArray Listing(const TMuxConfig& C) {
    QByteArray out;
    for (const auto& [key, value] : ConfigurationValues(C))
        out += key + '=' + value + '\n';
    for (const auto& list : {RoutingValues(C), ModbusValues(C), DataSourceValues(C), MobValues(C)})
        out += list.join('\n') + "\n--\n";
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const TConfigFile file = TConfigFile::FromText(FuzzBytes(Data, Size));
    TMuxConfig first;
    file.LoadInto(first);

    const auto saveAndLoad = [](const TMuxConfig& From, TMuxConfig& To) {
        TConfigFile saved;
        saved.Store(From, TConfigFileInfo{});
        TConfigFile::FromText(saved.Text()).LoadInto(To);
    };
    TMuxConfig second, third;
    saveAndLoad(first, second);
    saveAndLoad(second, third);
    FUZZ_CHECK(Listing(third) == Listing(second));
    return 0;
}
