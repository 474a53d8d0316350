/*
 * Registers the vibration settings, the time server and the network time with the framework's
 * module, each under its base class and a fixed text name.
 */
#include "framework/device/register_device.h"

#include "framework/device/network_time.h"
#include "framework/device/vibrator.h"
#include "framework/framework_module.h"

namespace Kovalt {

void RegisterDevice() {
    CodeModule& module = FrameworkModule();
    module.AddClass<VibratorSettings, SettingsModule>("Kovalt.VibratorSettings");
    module.AddClass<NetworkTime::NTPServer, ISerializable>("Kovalt.Services.NetworkTime+NTPServer");
    module.AddClass<NetworkTime, Integration>("Kovalt.Services.NetworkTime");
}

} // namespace Kovalt
