#pragma once
/// Cursor pictures: an icon that may be a sprite sheet played as an animation, and the interaction icon
/// that labels a hotspot's use buttons and can be chosen as the cursor.

#include "platform/base/math.h"
#include "platform/object/type.h"

#include <string>
#include <vector>

namespace Platform {
class TextureAsset;
}

namespace Tovel {

/// A rectangle in texture coordinates, from the bottom left, as fractions of the sheet.
struct TextureRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;

    bool operator==(const TextureRect&) const = default;
};

class CursorIconBase {
public:
    static void Describe(Platform::Type<CursorIconBase>& type);

    /// Starts the animation again; a sheet of fewer than one frame keeps its last layout.
    void Reset();
    /// Advances the animation by this frame's time and answers the frame to draw.
    TextureRect GetAnimatedRect();
    /// Frame `frame`'s rectangle without advancing; a negative frame advances instead.
    TextureRect GetAnimatedRect(int frame);
    /// The texture's name and the frame's column and row: changes exactly when the shown frame does.
    const std::string& GetName() const { return uniqueIdentifier; }
    void ClearCache();
    /// Draws the icon in the immediate-mode pass, centred on `centre` (GUI pixels) and moved by its click
    /// offset; a still icon keeps its shape. An animated one plays only when `canAnimate`, else shows its
    /// first frame.
    void Draw(Platform::Vector2 centre, bool canAnimate = true);
    /// Shows another picture with the same layout.
    void ReplaceTexture(Platform::TextureAsset* newTexture);

    Platform::Ref<Platform::TextureAsset> texture;
    bool isAnimated = false;
    int numFrames = 1;
    int numRows = 1;
    int numCols = 1;
    /// A fraction of the screen width.
    float size = 0.015f;
    /// Frames a second.
    float animSpeed = 4.0f;
    bool endAnimOnLastFrame = false;
    bool skipFirstFrameWhenLooping = false;
    /// The pointing spot, as a fraction of the icon's size.
    Platform::Vector2 clickOffset{0.0f};
    /// Per-frame speed factors; a frame without one plays at 1.
    std::vector<float> frameSpeeds;
    bool alwaysAnimate = false;

    std::string uniqueIdentifier;
    float frameIndex = 0.0f;
    /// Fractions of the sheet; negative until the first reset.
    float frameWidth = -1.0f;
    float frameHeight = -1.0f;
    TextureRect firstFrameRect;

private:
    int Columns() const { return numCols > 0 ? numCols : 1; }
    int Rows() const { return numRows > 0 ? numRows : 1; }
    TextureRect FrameRect(int frame);
};

/// An interaction icon: the cursor that a use button is labelled with, chosen by its ID.
class CursorIcon : public CursorIconBase {
public:
    static void Describe(Platform::Type<CursorIcon>& type);

    CursorIcon() = default;
    /// A new icon whose ID none of `idArray` has.
    explicit CursorIcon(const std::vector<int>& idArray);

    /// The label in `languageNumber`, translated by line and with its tokens replaced.
    std::string GetLabel(int languageNumber);
    void UpdateLabel(int languageNumber);
    /// The virtual button that selects this icon: "Icon_" and the label without spaces, or the ID.
    std::string GetButtonName() const;

    bool dontCycle = false;
    std::string label;
    int lineID = -1;
    int id = 0;
    std::string cachedLabel;
};

} // namespace Tovel
