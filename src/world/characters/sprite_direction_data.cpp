/*
 * Turns a set of facing flags into a list of angle ranges, then picks the sprite suffix whose
 * range holds a given angle. The flags and the preset describe the same set, and
 * CalculateDirections reconciles them: a preset overwrites the flags, while Custom leaves them as
 * they are. Construction with arguments, copying, setting and loading all end there, because the
 * range list is derived and is not among the described fields. Code that changes a flag or the
 * preset directly must call it before asking for a suffix.
 */
#include "world/characters/sprite_direction_data.h"

#include "platform/base/math.h"

#include <array>
#include <cmath>

namespace Tovel {

void SpriteDirectionData::Describe(Platform::Type<SpriteDirectionData>& type) {
    FIELDS(type, directions, down, left, right, up, downLeft, upLeft, upRight, downRight, isUpgraded);
}

SpriteDirectionData::SpriteDirectionData(bool doDirections, bool doDiagonals) {
    // Diagonals count only when directions are wanted at all; false with true still gives None.
    directions = !doDirections ? Directions::None : (doDiagonals ? Directions::Eight : Directions::Four);
    isUpgraded = true;
    CalculateDirections();
}

SpriteDirectionData::SpriteDirectionData(const SpriteDirectionData& other) {
    *this = other;
}

SpriteDirectionData& SpriteDirectionData::operator=(const SpriteDirectionData& other) {
    directions = other.directions;
    down = other.down;
    left = other.left;
    right = other.right;
    up = other.up;
    downLeft = other.downLeft;
    upLeft = other.upLeft;
    upRight = other.upRight;
    downRight = other.downRight;
    // A copy is marked upgraded whatever the source says, and its ranges are rebuilt from the
    // flags instead of being copied.
    isUpgraded = true;
    CalculateDirections();
    return *this;
}

void SpriteDirectionData::SetDirections(bool _down, bool _left, bool _right, bool _up, bool _downLeft,
                                        bool _upLeft, bool _upRight, bool _downRight) {
    down = _down;
    left = _left;
    right = _right;
    up = _up;
    downLeft = _downLeft;
    upLeft = _upLeft;
    upRight = _upRight;
    downRight = _downRight;
    bool anyCardinal = down || left || right || up;
    bool anyDiagonal = downLeft || upLeft || upRight || downRight;
    bool allCardinal = down && left && right && up;
    bool allDiagonal = downLeft && upLeft && upRight && downRight;
    // The preset must agree with the flags, since CalculateDirections overwrites them for anything
    // but Custom. Four cardinals plus one diagonal is Custom; calling it Four would drop the
    // diagonal.
    if (!anyCardinal && !anyDiagonal) {
        directions = Directions::None;
    } else if (allCardinal && !anyDiagonal) {
        directions = Directions::Four;
    } else if (allCardinal && allDiagonal) {
        directions = Directions::Eight;
    } else {
        directions = Directions::Custom;
    }
    CalculateDirections();
}

std::string SpriteDirectionData::SaveData() const {
    std::string text;
    // LoadData reads by position, so this order is part of the saved format. Four directions give
    // "11110000".
    for (bool flag : {down, left, right, up, downLeft, upLeft, upRight, downRight}) {
        text += flag ? '1' : '0';
    }
    return text;
}

void SpriteDirectionData::LoadData(const std::string& data) {
    if (data.size() != 8) {
        return;
    }
    isUpgraded = true;
    // Any character other than '1' counts as no art.
    SetDirections(data[0] == '1', data[1] == '1', data[2] == '1', data[3] == '1', data[4] == '1',
                  data[5] == '1', data[6] == '1', data[7] == '1');
}

void SpriteDirectionData::CalculateDirections() {
    switch (directions) {
    case Directions::Eight:
        down = left = right = up = downLeft = upLeft = upRight = downRight = true;
        break;
    case Directions::Four:
        down = left = right = up = true;
        downLeft = upLeft = upRight = downRight = false;
        break;
    case Directions::None:
        down = left = right = up = downLeft = upLeft = upRight = downRight = false;
        spriteDirections.clear();
        return;
    case Directions::Custom:
        break;
    }
    // Sorted by angle, unlike the saved order, because each range ends halfway to the next entry
    // in the list.
    const std::array<std::pair<bool, SpriteDirection>, 8> all = {{
        {down, {"D", 0.0f, 0.0f}},
        {downLeft, {"DL", 45.0f, 0.0f}},
        {left, {"L", 90.0f, 0.0f}},
        {upLeft, {"UL", 135.0f, 0.0f}},
        {up, {"U", 180.0f, 0.0f}},
        {upRight, {"UR", 225.0f, 0.0f}},
        {right, {"R", 270.0f, 0.0f}},
        {downRight, {"DR", 315.0f, 0.0f}},
    }};
    std::vector<SpriteDirection> list;
    for (const auto& [hasArt, direction] : all) {
        if (hasArt) {
            list.push_back(direction);
        }
    }
    // A lone direction gets no range; the lookup returns it for any angle.
    if (list.size() >= 2) {
        for (size_t i = 0; i < list.size(); i++) {
            // The last entry's neighbour is the first, one turn on. With four directions R ends at
            // (270 + 360) / 2 = 315. With only UL, U and R, it ends at (270 + 495) / 2 = 382.5,
            // stored as 22.5.
            float next = list[(i + 1) % list.size()].angle;
            if (next < list[i].angle) {
                next += 360.0f;
            }
            float maxAngle = (list[i].angle + next) / 2.0f;
            list[i].maxAngle = maxAngle > 360.0f ? maxAngle - 360.0f : maxAngle;
        }
    }
    spriteDirections = std::move(list);
}

namespace {

/// How far apart two facing angles are, the short way round.
float AngularDistance(float a, float b) {
    // 350 and 10 differ by 340, which the short way round is 20.
    float difference = std::fmod(std::fabs(a - b), 360.0f);
    return difference > 180.0f ? 360.0f - difference : difference;
}

} // namespace

std::string SpriteDirectionData::GetDirectionalSuffix(float angle) const {
    if (spriteDirections.empty()) {
        return {};
    }
    if (spriteDirections.size() == 1) {
        return spriteDirections[0].suffix;
    }
    // A single turn is added or taken off, so the angle has to lie between -360 and 720 to land in
    // range.
    if (angle > 360.0f) {
        angle -= 360.0f;
    }
    if (angle < 0.0f) {
        angle += 360.0f;
    }
    const size_t last = spriteDirections.size() - 1;
    const SpriteDirection& first = spriteDirections[0];
    const SpriteDirection& final = spriteDirections[last];
    if (spriteDirections.size() >= 3 && final.maxAngle < first.maxAngle) {
        // The last range wraps past 360, which the walk below cannot place: the nearest direction
        // decides, and an angle exactly between two belongs to the one whose range ends there.
        const SpriteDirection* nearest = nullptr;
        float best = 0.0f;
        for (const SpriteDirection& direction : spriteDirections) {
            float distance = AngularDistance(angle, direction.angle);
            bool endsHere = Platform::Math::Approximately(direction.maxAngle, angle);
            // The small tolerance lets rounding errors count as ties. With UL, U and R, an angle
            // of 22.5 is 112.5 from both UL and R. UL is met first, but R's range ends there, so R
            // wins.
            if (!nearest || distance < best - 1e-4f || (std::fabs(distance - best) <= 1e-4f && endsHere)) {
                nearest = &direction;
                best = distance;
            }
        }
        return nearest->suffix;
    }
    for (size_t i = 0; i < last; i++) {
        const SpriteDirection& here = spriteDirections[i];
        const SpriteDirection& next = spriteDirections[i + 1];
        // Two directions can still wrap here. UR ends at 247.5 and R at 67.5, so an angle of 30
        // belongs to R although UR comes first in the walk.
        if (next.maxAngle < here.maxAngle && angle < next.maxAngle) {
            return next.suffix;
        }
        if (here.maxAngle < angle) {
            continue;
        }
        return here.suffix;
    }
    // Past the last range the circle returns to the first: with four directions, 330 is beyond R's
    // 315 and gives D. The second test covers a wrapped pair. With UR and R, 300 is beyond R's
    // 67.5 but not beyond 247.5 + 180, so it stays R.
    if (angle > final.maxAngle && angle > first.maxAngle + 180.0f) {
        return first.suffix;
    }
    return final.suffix;
}

} // namespace Tovel
