#pragma once
/// The runtime's device services: language, local time, safe area, addresses, sharing, push messages.

#include "platform/device/device.h"
#include "platform/scene/runtime.h"

namespace Platform {

class DeviceService final : public RuntimeService {
public:
    explicit DeviceService(Device device) : device(device) {}
    Device device;

    static DeviceService& Install(Runtime& runtime, Device device);
    /// The running runtime's services; every pointer is null before they are installed.
    static const Device& Current();
};

} // namespace Platform
