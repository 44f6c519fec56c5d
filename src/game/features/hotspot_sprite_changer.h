#pragma once
/// A marker's attention picture: the icon swaps to it while any group of conditions on the game's data holds.

#include "platform/scene/component.h"

#include "platform/base/math.h"

#include <map>
#include <string>
#include <vector>

namespace Platform {
class SceneObject;
class Sprite;
class SpriteRenderer;
} // namespace Platform

namespace Tovel {
enum class GameState : int;
} // namespace Tovel

namespace Quorrin {

class UIWave;

/// What one condition of an icon's attention picture tests. The names are the content's.
enum class ConditionType { IntegerVariable, BoolenVariable, Inventory, SceneObjectSwitcher };

struct TargetCondition {
    static void Describe(Platform::Type<TargetCondition>& type);

    /// Whether the condition holds now; a missing variable reads as 0 or false, with the framework's
    /// warning.
    bool Holds() const;

    ConditionType conditionType = ConditionType::IntegerVariable;
    int variableID = -1;
    int inventoryItemID = -1;
    /// Expected truth for the boolean, inventory and scene-object conditions.
    bool targetBoolenValue = true;
    int targetIntegerValue = 0;
    /// Counts as present while it exists, active or not.
    Platform::Ref<Platform::SceneObject> switcherObject;
    /// Conditions of one group are ANDed, the groups ORed; an empty name is a group of its own.
    std::string AndGroup;
};

/// Swaps its icon between a normal and an attention picture at each entry into normal play.
class HotSpotSpriteChanger : public Platform::Component {
    DESCRIBED(HotSpotSpriteChanger, Platform::Component)

public:
    void OnGameStatusChange(Tovel::GameState gameState);
    void SetIcon();
    /// False before the first frame has taken the renderer.
    bool GetIsAttention() const;
    /// Makes every game-state listener of the scene refresh, not only this icon; scene events call it.
    void ForceChangeState();

    Platform::Ref<Platform::Sprite> normalSprite;
    Platform::Ref<Platform::Sprite> attentionSprite;
    Platform::Ref<Platform::SpriteRenderer> rend;
    Platform::Vector3 normalLocalPos{0.0f};
    Platform::Vector3 attentionLocalPos{0.0f};
    Platform::Ref<UIWave> uIWave;
    std::vector<TargetCondition> targetConditions;

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    /// Group names in order of first appearance, so that evaluation never depends on hashing.
    std::vector<std::string> andGroupSet;
    std::map<std::string, bool> isAttentionTable;
    bool subscribed = false;
};

} // namespace Quorrin
