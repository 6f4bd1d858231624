#pragma once
// The network settings as the user types them: checks and conversion to and from the setup
// record, the IP assignment record from MAC and IP texts, and the check after a write.

#include "network/XportRecords.h"

#include <QString>
#include <functional>

class TXPort;

// The texts and choices of the settings dialog (and of hnxctl xport get/set).
struct TNetworkInput {
    QString IP = QStringLiteral("0.0.0.0");
    QString Mask = QStringLiteral("0.0.0.0");
    QString Gateway = QStringLiteral("0.0.0.0");
    QString Port = QStringLiteral("10110");
    bool Udp = false;
    bool Directed = false; // UDP only: to Dest instead of broadcast
    QString Dest = QStringLiteral("0.0.0.0");
};

// The field that holds the first error.
enum TNetField : uint8_t { nfNone, nfIP, nfMask, nfGateway, nfPort, nfDest };

inline const QString NetworkInputError =
    QStringLiteral("Invalid IP address, network mask or port number entered");
inline const QString PortRangeError = QStringLiteral("Port number must be from 0 to 65535");

// The texts showing a record read from a module.
TNetworkInput ShowSettings(const TXPortSetup0& Setup);
// Checks the input and writes it into Setup (only the bytes the settings own). nfNone when
// all is well, else the failing field (nfIP also for a host part of all zeros or all ones),
// with the message in Why. Setup may be partly written when a check fails.
TNetField GetSettings(const TNetworkInput& In, TXPortSetup0& Setup, QString* Why = nullptr);

// The IP assignment from the MAC text "00-20-4A-12-34-56" and an IP text.
enum TAssignField : uint8_t { afNone, afMAC, afIP };
inline const QString AssignInputError = QStringLiteral("Invalid MAC or IP address entered");
TAssignField BuildSetIP(const QString& MAC, const QString& IP, TXPortSetIP& SetIP);

// The address to check after a write: the new one when it was edited and is not 0.0.0.0.
QString VerificationTarget(const QString& Host, const TXPortSetup0& Written, bool ChangeIP);
// After a write: Steps steps; Step(i) is called first each time; below FirstTry the step
// pauses PauseMs, from FirstTry on it tries a connection with TryMs and stops at the first
// that succeeds. True when one succeeded. Blocks its thread.
struct TVerifyTimings {
    int Steps = 50, FirstTry = 25, PauseMs = 200, TryMs = 200;
};
bool VerifyNetworkSettings(TXPort& X, const QString& Target, const std::function<void(int)>& Step,
                           const TVerifyTimings& T = {});
