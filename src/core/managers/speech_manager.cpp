#include "core/managers/speech_manager.h"

namespace Tovel {

void SpeechManager::Describe(Platform::Type<SpeechManager>& type) {
    // TODO(SpeechManager): describe the stored fields.
}
DEFINE_TYPE(SpeechManager)

} // namespace Tovel
