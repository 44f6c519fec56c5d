#pragma once
/// The cursor drawn on a canvas: a raw image that takes each picture the cursor hands over and follows the
/// pointer, with an optional animator told the chosen icon, the held item and each press. It lives on the
/// cursor settings' canvas cursor template, which the scene's cursor makes under canvas rendering.

#include "platform/base/math.h"
#include "platform/scene/component.h"

#include <string>

namespace Platform {
class Animator;
class CanvasScaler;
class RawImage;
class RectTransform;
class TextureAsset;
} // namespace Platform

namespace Tovel {

class CanvasUICursor : public Platform::Component {
    DESCRIBED(CanvasUICursor, Platform::Component)

public:
    /// How many canvas units a screen pixel is for the root canvas's scaler: 1 unless it scales with the
    /// screen, then by its match mode against its reference resolution.
    float PixelScale() const;

    Platform::Ref<Platform::RawImage> rawImageToControl;
    /// Sizes the image to each picture's own size.
    bool updateImageNativeSize = true;
    Platform::Ref<Platform::RectTransform> rectTransformToPosition;
    Platform::Ref<Platform::Animator> animator;
    std::string cursorIDIntParameter = "CursorID";
    std::string inventoryIDIntParameter = "InventoryID";
    std::string cursorVisibleBoolParameter = "CursorIsVisible";
    std::string clickTriggerParameter = "Click";

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void OnSetHardwareCursor(Platform::TextureAsset* texture, Platform::Vector2 clickOffset);
    /// Tells the animator whether a picture shows; false without an animator that is told.
    bool AnimateVisibility(bool shown);
    /// Tells the animator the chosen icon, the held item and a press of the primary button.
    void AnimateSelection();

    Platform::Ref<Platform::CanvasScaler> rootCanvasScaler;
};

} // namespace Tovel
