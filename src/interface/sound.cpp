#include "interface/sound.h"

namespace Tovel {

void Sound::Describe(Platform::Type<Sound>&) {
    // TODO(Sound): describe the stored fields.
}
DEFINE_TYPE(Sound)

void Sound::_Update() {
    // TODO(Sound): fades and the volume.
}

void Sound::SetMaxVolume() {
    // TODO(Sound): the category volume.
}

void Sound::TryDestroy() {
    // TODO(Sound): remove itself when idle.
}

} // namespace Tovel
