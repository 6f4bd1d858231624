// The simulator in its bootloader: "$PKWMLDR" announcements, the binary exchange of an
// upload on the link it arrives on, and the restart into the programmed version.
#include "sim/SimBootloader.h"
#include "sim/SimLink.h"
#include "sim/SimProtocol.h"
#include "sim/Simulator.h"

#include "link/Comms.h"

#include <QMutexLocker>
#include <QTimer>

namespace {
// The restarted application announces itself after this long.
constexpr int RestartMs = 200;
// The bootloader announces itself this long after the reset.
constexpr int LoaderStartMs = 100;
} // namespace

bool TSimulator::InLoader() const {
    return Loader != nullptr;
}

int TSimulator::LoaderUploads() const {
    return Uploads;
}

void TSimulator::EnterLoader() {
    TSimLoaderFaults faults;
    {
        QMutexLocker lock(&Lock);
        faults = Opt.Faults.Loader;
    }
    Loader = std::make_unique<TSimBootloader>(Opt.LoaderHardwareID, faults);
    LiveTimer->stop();
    StatsTimer->stop();
    LoaderActive = false;
    LoaderTimer->start();
    QTimer::singleShot(LoaderStartMs, this, [this] { AnnounceLoader(); });
}

void TSimulator::AnnounceLoader() {
    bool silent = false, twice = false;
    {
        QMutexLocker lock(&Lock);
        silent = Opt.Faults.LoaderNoAnnounce;
        twice = Opt.Faults.LoaderTwice;
    }
    if (!Loader || silent) return;
    QByteArray line = TComm::FrameNmea(
        "$PKWMLDR," +
        QByteArray::number(Loader->HardwareID(), 16).toUpper().rightJustified(2, '0'));
    if (twice) line += line;
    for (TSimLink* l : Links)
        if (l->HasPeer()) l->WriteLine(line, false);
}

bool TSimulator::OnLoaderBytes(TSimLink* From, const char* Data, qint64 Size) {
    if (!Loader) return false;
    // Only packets count as an upload going on; the tool's keep-alive text does not.
    if (QByteArray::fromRawData(Data, Size).contains(char(0xFE))) LoaderActive = true;
    {
        QMutexLocker lock(&Lock);
        Loader->SetFaults(Opt.Faults.Loader);
    }
    const QByteArray answer = Loader->Feed(Data, Size);
    if (!answer.isEmpty()) From->WriteLine(answer, false);
    if (Loader->LinkDropped()) {
        // As if the cable were pulled mid-upload: the device stays in its bootloader.
        {
            QMutexLocker lock(&Lock);
            Opt.Faults.Loader.DropAfterPages = 0;
        }
        From->DropPeer();
        EnterLoader();
    } else if (Loader->Finished()) {
        const QByteArray version = *Loader->ProgrammedVersion();
        Loader.reset();
        LoaderTimer->stop();
        ++Uploads;
        QByteArray reply;
        {
            QMutexLocker lock(&Lock);
            Opt.Version = version;
            reply = SimVersionReply(Opt);
        }
        UpdateLive();
        // The restarted application sends its live data again.
        EnsureRunning();
        QTimer::singleShot(RestartMs, this, [this, reply] { Emit(reply); });
    }
    return true;
}
