#pragma once
/// Sorting orders and scales by depth across a 2D scene. The map's forward axis points into the picture;
/// its areas lie at increasing distances along it, each with a sorting order (or layer) and a scale in
/// percent. Sprites that follow the map take the order of the area they have reached and the scale
/// between the areas around them.

#include "platform/base/curve.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"

#include <string>
#include <vector>

namespace Tovel {

class FollowSortingMap;

enum class SortingMapType : int { SortingLayer, OrderInLayer };
enum class SortingMapScaleType : int { Linear, AnimationCurve };

/// One band of a sorting map, from the band before it to `z` along the map's forward axis.
struct SortingArea {
    static void Describe(Platform::Type<SortingArea>& type);

    SortingArea() = default;
    /// A band one unit past `last`, one order above it, at its scale.
    explicit SortingArea(const SortingArea& last, bool afterLast);
    /// A band half-way between two others, its order and scale truncated to whole numbers.
    SortingArea(const SortingArea& before, const SortingArea& after);
    SortingArea(float z, int order);

    float z = 0.0f;
    int order = 0;
    std::string layer;
    /// Only the editor's view shows it.
    Platform::Color color = Platform::Color::White();
    int scale = 100;
    std::string orderAsString;
};

class SortingMap : public Platform::Component {
    DESCRIBED(SortingMap, Platform::Component)

public:
    Platform::Vector3 GetAreaPosition(int index) const;
    /// The scale in percent at the point: the origin's before the map, the last area's beyond it, and
    /// between them along the line (or the curve) through the areas.
    float GetScale(Platform::Vector3 followPosition) const;
    /// The index of the area the point has reached: the first ahead of it, else the last. -1 without areas.
    int GetAreaIndex(Platform::Vector3 followPosition) const;
    /// Gives every area but the last the scale on the straight line from the origin to the last area.
    void SetInBetweenScales();
    /// Spreads the followers that share an area in depth, so that they sort by their height on the screen.
    void UpdateSimilarFollowers();
    /// Whether `a` stands lower on the screen than `b`.
    static bool SortByScreenPosition(const FollowSortingMap& a, const FollowSortingMap& b);

    SortingMapType mapType = SortingMapType::OrderInLayer;
    std::vector<SortingArea> sortingAreas;
    bool affectScale = false;
    bool affectSpeed = false;
    int originScale = 100;
    SortingMapScaleType sortingMapScaleType = SortingMapScaleType::Linear;
    Platform::AnimationCurve scalingAnimationCurve = Platform::AnimationCurve::Linear(0.0f, 0.1f, 1.0f, 1.0f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The curve's value in percent, never below 1, so a sprite never vanishes.
    float CurveScale(float time) const;

    /// The followers sharing one area, kept between frames so that spreading them allocates nothing.
    std::vector<FollowSortingMap*> sharing;
};

} // namespace Tovel
