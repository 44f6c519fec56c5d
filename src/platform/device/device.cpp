#include "platform/device/device.h"

namespace Platform {

DesktopDevice::DesktopDevice(std::string_view organisation, std::string_view application,
                             std::string_view dataDir)
    : dataFolder(organisation, application, dataDir) {}

Device DesktopDevice::Services() {
    return {&locale, &clock, &safeArea, &urlOpener, &shareSheet, &pushClient, &dataFolder};
}

Device FakeDevice::Services() {
    return {&locale, &clock, &safeArea, &urlOpener, &shareSheet, &pushClient, &dataFolder};
}

} // namespace Platform
