/*
 * Keeps the borrowed device pointers in a runtime service, and answers with one shared all-null
 * set while no runtime or service exists.
 */
#include "platform/device/device_service.h"

namespace Platform {

DeviceService& DeviceService::Install(Runtime& runtime, Device device) {
    return runtime.AddService(std::make_unique<DeviceService>(device));
}

const Device& DeviceService::Current() {
    static const Device none;
    if (!Runtime::Exists()) {
        return none;
    }
    DeviceService* service = Runtime::Current().Service<DeviceService>();
    return service ? service->device : none;
}

} // namespace Platform
