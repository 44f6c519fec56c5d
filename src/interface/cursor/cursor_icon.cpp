/*
 * Picks the part of a sprite sheet to draw for a cursor and advances its animation.
 * GetAnimatedRect moves frameIndex on and FrameRect turns its whole part into texture coordinates,
 * renewing uniqueIdentifier on the way. A negative frameWidth means the layout is not worked out
 * yet: the next rectangle request then calls Reset, and ClearCache brings that state back. The
 * labels of interaction icons go through the runtime languages when these exist.
 */
#include "interface/cursor/cursor_icon.h"

#include "core/kick_starter.h"
#include "core/tovel_debug.h"
#include "data/runtime_languages.h"
#include "platform/object/object.h"
#include "platform/render/render_assets.h"
#include "platform/scene/runtime.h"

#include <algorithm>
#include <cmath>

namespace Tovel {

void CursorIconBase::Describe(Platform::Type<CursorIconBase>& type) {
    FIELDS(type, texture, isAnimated, numFrames, numRows, numCols, size, animSpeed, endAnimOnLastFrame,
           skipFirstFrameWhenLooping, clickOffset, frameSpeeds, alwaysAnimate);
}

void CursorIcon::Describe(Platform::Type<CursorIcon>& type) {
    FIELDS(type, texture, isAnimated, numFrames, numRows, numCols, size, animSpeed, endAnimOnLastFrame,
           skipFirstFrameWhenLooping, clickOffset, frameSpeeds, alwaysAnimate, dontCycle, label, lineID, id);
}

CursorIcon::CursorIcon(const std::vector<int>& idArray) {
    size = 0.04f;
    for (int taken : idArray) {
        if (taken == id) {
            id = taken + 1;
        }
    }
    label = "Icon " + std::to_string(id + 1);
}

void CursorIconBase::Reset() {
    if (isAnimated && numFrames < 1) {
        TovelDebug::LogWarning("Cannot have an animated cursor with less than one frame!");
        return;
    }
    frameIndex = 0.0f;
    frameWidth = 1.0f / static_cast<float>(Columns());
    frameHeight = 1.0f / static_cast<float>(Rows());
    if (animSpeed < 0.0f) {
        animSpeed = 0.0f;
    }
    // Texture y counts from the bottom, so the first frame, at the top left, starts one row height
    // below 1: with 4 rows, at 0.75.
    firstFrameRect = TextureRect{0.0f, 1.0f - frameHeight, frameWidth, frameHeight};
}

TextureRect CursorIconBase::FrameRect(int frame) {
    // Column and row come from the frame number itself, so a sheet of any shape stays inside the texture.
    int column = frame % Columns();
    // A frame past the last row stays on it. On a sheet of 4 columns and 2 rows, frame 5 is column
    // 1, row 1, which gives x 0.25 and y 0.
    int row = std::min(frame / Columns(), Rows() - 1);
    uniqueIdentifier =
        (texture ? texture->name : std::string()) + std::to_string(column + 1) + std::to_string(row + 1);
    return TextureRect{frameWidth * static_cast<float>(column),
                       frameHeight * static_cast<float>(Rows() - 1 - row), frameWidth, frameHeight};
}

TextureRect CursorIconBase::GetAnimatedRect() {
    if (frameWidth < 0.0f) {
        Reset();
    }
    int frames = numFrames > 0 ? numFrames : 1;
    if (frameIndex < 0.0f) {
        frameIndex = 0.0f;
    } else if (frameIndex < static_cast<float>(frames)) {
        // The last frame stops the clock here, so the index stays put until Reset or Draw moves it
        // back.
        bool heldOnLast = endAnimOnLastFrame && frameIndex >= static_cast<float>(frames - 1);
        if (!heldOnLast) {
            // A paused game still animates its cursor, at the pace of a fixed step.
            float deltaTime = Platform::Runtime::Current().time.deltaTime;
            if (deltaTime == 0.0f) {
                deltaTime = 0.02f;
            }
            size_t whole = static_cast<size_t>(frameIndex);
            float speed = whole < frameSpeeds.size() ? frameSpeeds[whole] : 1.0f;
            // The step is in frames: a factor of 0.5 at animSpeed 4 and 0.02 seconds adds 0.04.
            frameIndex += speed * animSpeed * deltaTime;
        }
    }
    // Past the end the overshoot is dropped: with 4 frames, 4.3 becomes 3 when holding the last, 1
    // when skipping the first, else 0.
    if (frameIndex >= static_cast<float>(frames)) {
        if (endAnimOnLastFrame) {
            frameIndex = static_cast<float>(frames - 1);
        } else if (skipFirstFrameWhenLooping && frames > 1) {
            frameIndex = 1.0f;
        } else {
            frameIndex = 0.0f;
        }
    }
    return FrameRect(static_cast<int>(frameIndex));
}

TextureRect CursorIconBase::GetAnimatedRect(int frame) {
    if (frame < 0) {
        return GetAnimatedRect();
    }
    if (frameWidth < 0.0f) {
        Reset();
    }
    return FrameRect(frame);
}

void CursorIconBase::ClearCache() {
    uniqueIdentifier.clear();
    frameWidth = -1.0f;
    frameHeight = -1.0f;
}

std::string CursorIcon::GetLabel(int languageNumber) {
    RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    if (!languages) {
        return label;
    }
    return languages->GetTranslation(label, lineID, languageNumber);
}

void CursorIcon::UpdateLabel(int languageNumber) {
    cachedLabel = GetLabel(languageNumber);
}

std::string CursorIcon::GetButtonName() const {
    if (label.empty()) {
        return "Icon_" + std::to_string(id);
    }
    std::string name = "Icon_";
    // Spaces are dropped, so "Pick up" gives "Icon_Pickup".
    for (char c : label) {
        if (c != ' ') {
            name += c;
        }
    }
    return name;
}

void CursorIconBase::ReplaceTexture(Platform::TextureAsset* newTexture) {
    texture = newTexture;
    ClearCache();
}

} // namespace Tovel
