#pragma once
/// Which of the eight facing directions a 2D character has art for, the angle range each covers, and
/// the eight-character text that saves the set ("1" has art, "0" has none; down, left, right, up, then
/// the diagonals down-left, up-left, up-right, down-right).
///
/// Angles are degrees with down (towards the viewer) 0, increasing through left, up and right.

#include "platform/object/type.h"

#include <string>
#include <vector>

namespace Tovel {

class SpriteDirectionData {
public:
    static void Describe(Platform::Type<SpriteDirectionData>& type);

    enum class Directions : int { None, Four, Eight, Custom };

    /// One direction with art: its suffix, its nominal angle, and the upper end of the angles it takes.
    struct SpriteDirection {
        std::string suffix;
        float angle = 0.0f;
        float maxAngle = 0.0f;
    };

    SpriteDirectionData() = default;
    /// None without directions, Eight with diagonals too, else Four.
    SpriteDirectionData(bool doDirections, bool doDiagonals);
    SpriteDirectionData(const SpriteDirectionData& other);
    SpriteDirectionData& operator=(const SpriteDirectionData& other);

    void SetDirections(bool down, bool left, bool right, bool up, bool downLeft, bool upLeft, bool upRight,
                       bool downRight);
    std::string SaveData() const;
    /// Text that is not exactly eight characters long changes nothing.
    void LoadData(const std::string& data);
    bool HasDirections() const { return !spriteDirections.empty(); }
    /// The suffix of the nearest direction with art; empty without any.
    std::string GetDirectionalSuffix(float angle) const;
    bool IsUpgraded() const { return isUpgraded; }
    const std::vector<SpriteDirection>& SpriteDirections() const { return spriteDirections; }
    /// Recomputes the ranges from the stored flags, for data that was loaded field by field.
    void CalculateDirections();

    Directions directions = Directions::Four;
    bool down = true;
    bool left = true;
    bool right = true;
    bool up = true;
    bool downLeft = false;
    bool upLeft = false;
    bool upRight = false;
    bool downRight = false;

private:
    std::vector<SpriteDirection> spriteDirections;
    bool isUpgraded = false;
};

} // namespace Tovel
