#pragma once
/// The picture viewer: the canvas of the menu "ImageView", which shows a picture fetched from an asset
/// pack.

#include "platform/scene/component.h"

#include <string>

namespace Quorrin {

class ImageViewCanvas : public Platform::Component {
    DESCRIBED(ImageViewCanvas, Platform::Component)

public:
    /// Fetches the pack, loads the picture and shows it at `sizeScale` times its size.
    Platform::Task<> SetUp(std::string assetBundleName, std::string assetName, float sizeScale);
};

} // namespace Quorrin
