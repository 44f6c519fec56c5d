#pragma once
/// Where a tap on the floor leaves the player: a walk the player asks for ends beside the people in the
/// place rather than on them, so that her figure never stands over someone's face.

#include "platform/scene/component.h"

#include "platform/base/math.h"

#include <functional>
#include <optional>
#include <vector>

namespace Quorrin {

/// On the player. When a tap on the floor sends her where her figure would cover someone's face or most
/// of their figure, or where someone nearer than her would cover hers so, her walk goes instead to the
/// nearest spot of the walkable floor where it covers neither: beside them first, then before or behind them.
/// Where nothing near is clear the walk stays as tapped. Walks that the story or a hotspot sets are left
/// alone: their stand spots are authored.
class ClearWalkEnd : public Platform::Component {
    DESCRIBED(ClearWalkEnd, Platform::Component)

public:
    /// Where her feet go for a walk that ends at `end`: `end` when her figure there, `figure` moved from
    /// her feet at `feet`, is clear of `others`; else the nearest clear spot for which `walkable` holds,
    /// `step` further out each ring up to `steps` rings; none when nothing is clear.
    static std::optional<Platform::Vector2> ClearSpot(Platform::Vector2 end, const Platform::Rect& figure,
                                                      Platform::Vector2 feet,
                                                      const std::vector<Platform::Rect>& others,
                                                      const std::function<bool(Platform::Vector2)>& walkable,
                                                      float step, int steps, float faceShare,
                                                      float figureShare);

    /// World units between the spots tried, and how many rings of them.
    float step = 0.4f;
    int steps = 30;
    /// How much of someone's figure, from its top, is their face, which her figure keeps wholly off.
    float faceShare = 0.25f;
    /// How much of someone's figure hers may cover.
    float figureShare = 0.2f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    void OnPointAndClick(const std::vector<Platform::Vector3>& points, bool run);

    /// The end of the last walk a tap asked for, turned aside once the walk has begun.
    std::optional<Platform::Vector3> tappedEnd;
    bool tappedRun = false;
};

} // namespace Quorrin
