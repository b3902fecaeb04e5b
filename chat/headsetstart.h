#pragma once

#include <QString>

#include <functional>

class CLogger;
class KeltoEegDevice;
class ProgramConfig;

// The headset's start as the chat and game hubs make it.
namespace HeadsetStart {

// The address the device is connected at: "0" for kind 3 (a device found by itself), otherwise the
// configured headset address.
QString address(const ProgramConfig &config);

// Connects the device and starts its stream, with the pauses a kind-3 device needs around the start
// and its rate of 1000 after it; `linked` runs once the link is up, before the start. Logs the
// attempt and each failure; false when the device is not streaming.
bool connectAndStart(KeltoEegDevice &device, const ProgramConfig &config, CLogger &logger,
                     const std::function<void()> &linked = {});

} // namespace HeadsetStart
