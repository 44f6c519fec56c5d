#include "game/features/image_view_canvas.h"

namespace Quorrin {

void ImageViewCanvas::Describe(Platform::Type<ImageViewCanvas>&) {}
DEFINE_TYPE(ImageViewCanvas)

Platform::Task<> ImageViewCanvas::SetUp(std::string, std::string, float) {
    // TODO(ImageViewCanvas): fetch the pack, load the picture and show it scaled by `sizeScale`.
    co_return;
}

} // namespace Quorrin
