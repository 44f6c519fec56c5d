#include "platform/input/input_service.h"

namespace Platform {

InputService& InputService::Install(Runtime& runtime) {
    InputService& service = runtime.AddService(std::make_unique<InputService>());
    Runtime* owner = &runtime;
    runtime.AddSystem(FramePhase::Input,
                      [owner, &service] { service.state.BeginFrame(owner->time.unscaledTime); });
    return service;
}

InputState* InputService::Current() {
    if (!Runtime::Exists()) {
        return nullptr;
    }
    InputService* service = Runtime::Current().Service<InputService>();
    return service ? &service->state : nullptr;
}

} // namespace Platform
