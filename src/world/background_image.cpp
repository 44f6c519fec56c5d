#include "world/background_image.h"

namespace Tovel {

void BackgroundImage::Describe(Platform::Type<BackgroundImage>&) {
    // TODO(BackgroundImage): describe the stored fields.
}
DEFINE_TYPE(BackgroundImage)
} // namespace Tovel
