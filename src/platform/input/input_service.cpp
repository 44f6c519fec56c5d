/*
 * Ties an `InputState` to the runtime's frame. `Install` adds a system to the input phase that
 * folds the fed events and then passes changes of focus and pause on to the runtime.
 */
#include "platform/input/input_service.h"

#include "platform/assets/resources.h"
#include "platform/base/log.h"
#include "platform/input/input_settings.h"
#include "platform/object/type.h"

namespace Platform {

InputService& InputService::Install(Runtime& runtime) {
    RegisterInputTypes(TypeRegistry::Global());
    InputService& service = runtime.AddService(std::make_unique<InputService>());
    Runtime* owner = &runtime;
    // The system keeps hold of both the runtime and the service, so both must outlive it. Folding
    // comes first, or a change would be reported a frame late.
    runtime.AddSystem(FramePhase::Input, [owner, &service] {
        service.state.BeginFrame(owner->time.unscaledTime);
        service.ReportApplicationState(*owner);
    });
    return service;
}

// Only the state after folding is compared, so focus lost and regained within one frame reports
// nothing.
void InputService::ReportApplicationState(Runtime& runtime) {
    // Only a change is reported: a window restored from maximised sends a resume while nothing was paused.
    if (state.HasFocus() != reportedFocus) {
        reportedFocus = state.HasFocus();
        runtime.SetFocus(reportedFocus);
    }
    if (state.IsPaused() != reportedPause) {
        reportedPause = state.IsPaused();
        runtime.SetPaused(reportedPause);
    }
}

InputState* InputService::Current() {
    if (!Runtime::Exists()) {
        return nullptr;
    }
    InputService* service = Runtime::Current().Service<InputService>();
    return service ? &service->state : nullptr;
}

bool InputService::LoadMap(std::string_view path) {
    const InputSettings* settings = Resources::Load<InputSettings>(path);
    if (!settings) {
        Log::Error("The input map {} cannot be read; no named button or axis is defined", path);
        return false;
    }
    // The entries are copied, so the running map does not depend on the loaded settings
    // afterwards.
    state.Map().SetEntries(settings->axes);
    return true;
}

} // namespace Platform
