/*
 * Chooses between a marker's two pictures by testing a list of conditions against variables, the
 * inventory and scene objects. The first frame records the icon's resting position and the group
 * names, and subscribes to state changes if there is anything to test. Each entry into normal play
 * then runs `SetIcon`, which works out every group afresh and sets both picture and position. No
 * separate flag records the outcome: the sprite on the renderer is itself the answer that others
 * read.
 */
#include "game/features/hotspot_sprite_changer.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "data/runtime_inventory.h"
#include "data/runtime_variables.h"
#include "game/features/door_area_markers.h"
#include "platform/render/render_assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

#include <algorithm>

namespace Quorrin {

using namespace Platform;
using Tovel::GameState;

void TargetCondition::Describe(Type<TargetCondition>& type) {
    FIELDS(type, conditionType, variableID, inventoryItemID, targetBoolenValue, targetIntegerValue,
           switcherObject, AndGroup);
}

bool TargetCondition::Holds() const {
    switch (conditionType) {
    case ConditionType::IntegerVariable:
        return Tovel::GlobalVariables::GetIntegerValue(variableID) == targetIntegerValue;
    case ConditionType::BoolenVariable:
        return Tovel::GlobalVariables::GetBooleanValue(variableID) == targetBoolenValue;
    case ConditionType::Inventory: {
        Tovel::RuntimeInventory* inventory = Tovel::KickStarter::runtimeInventory();
        // A missing inventory counts as carrying nothing, so a condition that expects false then
        // holds.
        bool carrying = inventory && inventory->GetCount(inventoryItemID) > 0;
        return carrying == targetBoolenValue;
    }
    case ConditionType::SceneObjectSwitcher: {
        // An object whose destruction is already requested counts as gone, without waiting for it
        // to disappear.
        bool present = switcherObject && !switcherObject->DestroyRequested();
        return present == targetBoolenValue;
    }
    }
    // Reached only by a value outside the enum, which then fails its whole group.
    return false;
}

void HotSpotSpriteChanger::Describe(Type<HotSpotSpriteChanger>& type) {
    FIELDS(type, normalSprite, attentionSprite, rend, normalLocalPos, attentionLocalPos, uIWave,
           targetConditions);
    METHODS(type, SetIcon, ForceChangeState);
}
DEFINE_TYPE(HotSpotSpriteChanger)

void HotSpotSpriteChanger::OnFirstFrame() {
    if (!targetConditions.empty()) {
        Tovel::EventManager::OnEnterGameState->Subscribe(this, &HotSpotSpriteChanger::OnGameStatusChange);
        // Remembered so that `OnDestroy` unsubscribes only what was subscribed; an icon without
        // conditions, or one destroyed before its first frame, has nothing to undo.
        subscribed = true;
    }
    uIWave = GetComponent<UIWave>();
    rend = GetComponent<SpriteRenderer>();
    // The position the icon has in the scene replaces any value stored in the field, so it must be
    // read before `SetIcon` first moves the icon.
    normalLocalPos = GetTransform().LocalPosition();
    for (const TargetCondition& condition : targetConditions) {
        if (std::find(andGroupSet.begin(), andGroupSet.end(), condition.AndGroup) == andGroupSet.end()) {
            andGroupSet.push_back(condition.AndGroup);
        }
        isAttentionTable[condition.AndGroup] = false;
    }
}

void HotSpotSpriteChanger::OnDestroy() {
    if (subscribed) {
        Tovel::EventManager::OnEnterGameState->Unsubscribe(this, &HotSpotSpriteChanger::OnGameStatusChange);
    }
}

void HotSpotSpriteChanger::OnGameStatusChange(GameState gameState) {
    if (gameState == GameState::Normal && !targetConditions.empty()) {
        SetIcon();
    }
}

void HotSpotSpriteChanger::SetIcon() {
    // Groups start true and can only be knocked down. If group A has one true and one false
    // condition and group B a single true one, A ends false and B true, so the attention picture
    // shows.
    for (auto& [group, holds] : isAttentionTable) {
        holds = true;
    }
    for (const TargetCondition& condition : targetConditions) {
        bool& group = isAttentionTable[condition.AndGroup];
        // A group already false stays false; its remaining conditions are not read.
        if (group && !condition.Holds()) {
            group = false;
        }
    }
    // With no groups at all this is false, which leaves the normal picture.
    bool attention = std::any_of(isAttentionTable.begin(), isAttentionTable.end(),
                                 [](const auto& entry) { return entry.second; });
    if (rend) {
        rend->sprite = attention ? attentionSprite : normalSprite;
    }
    GetTransform().SetLocalPosition(attention ? attentionLocalPos : normalLocalPos);
    // Told after the move, so that the new position is already in place when it is called.
    if (uIWave) {
        uIWave->OnChangeTransformPosition();
    }
}

// Without an attention sprite the answer is false, even when the renderer's sprite is null as
// well.
bool HotSpotSpriteChanger::GetIsAttention() const {
    return rend && attentionSprite && rend->sprite.Get() == attentionSprite.Get();
}

void HotSpotSpriteChanger::ForceChangeState() {
    Tovel::StateHandler* stateHandler = Tovel::KickStarter::stateHandler();
    Tovel::EventManager* events = Tovel::KickStarter::eventManager();
    if (!stateHandler || !events) {
        return;
    }
    // The current state is passed as both arguments. This icon re-evaluates only if that state is
    // Normal, as its handler ignores the others.
    GameState state = stateHandler->gameState();
    events->Call_OnChangeGameState(state, state);
}

} // namespace Quorrin
