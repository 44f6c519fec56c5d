#include "platform/device/device.h"

namespace Platform {
namespace {

/// Lends out a set of services that names its members as `Device` does.
template <class Services>
Device Lend(Services& services) {
    return {&services.locale,     &services.clock,      &services.safeArea,  &services.urlOpener,
            &services.shareSheet, &services.pushClient, &services.dataFolder};
}

} // namespace

DesktopDevice::DesktopDevice(std::string_view organisation, std::string_view application,
                             std::string_view dataDir)
    : dataFolder(organisation, application, dataDir) {}

Device DesktopDevice::Services() {
    return Lend(*this);
}

Device FakeDevice::Services() {
    return Lend(*this);
}

} // namespace Platform
