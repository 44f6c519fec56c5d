#pragma once
/// The game's two faces, loaded once for every text test.

#include "platform/text/font.h"
#include "platform/text/text_layout.h"

#include <memory>

namespace Testing {

inline constexpr const char* RegularFontPath = "/usr/share/fonts/opentype/mplus/Mplus1-Regular.otf";
inline constexpr const char* BoldFontPath = "/usr/share/fonts/opentype/mplus/Mplus1-Bold.otf";

inline const std::shared_ptr<Platform::Font>& RegularFont() {
    static std::shared_ptr<Platform::Font> font = Platform::Font::Open(RegularFontPath);
    return font;
}

inline const std::shared_ptr<Platform::Font>& BoldFont() {
    static std::shared_ptr<Platform::Font> font = Platform::Font::Open(BoldFontPath);
    return font;
}

/// Left and top aligned, 20 pixels, both faces.
inline Platform::TextStyle GameStyle(float size = 20.0f) {
    Platform::TextStyle style;
    style.font = RegularFont();
    style.boldFont = BoldFont();
    style.size = size;
    return style;
}

} // namespace Testing
