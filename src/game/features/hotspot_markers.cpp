#include "game/features/hotspot_markers.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "data/runtime_inventory.h"
#include "data/runtime_languages.h"
#include "data/runtime_variables.h"
#include "game/features/door_area_markers.h"
#include "interface/hotspots/hotspot.h"
#include "platform/render/render_assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/ui_text.h"
#include "world/characters/char.h"

#include <algorithm>

namespace Quorrin {

using namespace Platform;
using Tovel::GameState;

void HotSpotIconCombination::Describe(Type<HotSpotIconCombination>& type) {
    FIELDS(type, hotSpot, hotSpotIconObj);
}

void HotSpotIconCombination::SetIconVisible(bool isVisible) const {
    if (!hotSpotIconObj) {
        return;
    }
    hotSpotIconObj->SetActive(isVisible && hotSpot && hotSpot->IsOn());
}

void HotSpotIconController::Describe(Type<HotSpotIconController>& type) {
    FIELDS(type, hotSpotAndIconList, alwaysDisplayIconList);
}
DEFINE_TYPE(HotSpotIconController)

void HotSpotIconController::OnFirstFrame() {
    Tovel::EventManager::OnEnterGameState->Subscribe(this, &HotSpotIconController::ChangeHotSpotIconVisible);
}

void HotSpotIconController::OnDisable() {
    Tovel::EventManager::OnEnterGameState->Unsubscribe(this,
                                                       &HotSpotIconController::ChangeHotSpotIconVisible);
}

void HotSpotIconController::ChangeHotSpotIconVisible(GameState gameState) {
    bool normal = gameState == GameState::Normal;
    for (const HotSpotIconCombination& combination : hotSpotAndIconList) {
        combination.SetIconVisible(normal);
    }
    for (const Ref<SceneObject>& icon : alwaysDisplayIconList) {
        if (icon) {
            icon->SetActive(normal);
        }
    }
}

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
        bool carrying = inventory && inventory->GetCount(inventoryItemID) > 0;
        return carrying == targetBoolenValue;
    }
    case ConditionType::SceneObjectSwitcher: {
        bool present = switcherObject && !switcherObject->DestroyRequested();
        return present == targetBoolenValue;
    }
    }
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
        subscribed = true;
    }
    uIWave = GetComponent<UIWave>();
    rend = GetComponent<SpriteRenderer>();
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
    bool attention = std::any_of(isAttentionTable.begin(), isAttentionTable.end(),
                                 [](const auto& entry) { return entry.second; });
    if (rend) {
        rend->sprite = attention ? attentionSprite : normalSprite;
    }
    GetTransform().SetLocalPosition(attention ? attentionLocalPos : normalLocalPos);
    if (uIWave) {
        uIWave->OnChangeTransformPosition();
    }
}

bool HotSpotSpriteChanger::GetIsAttention() const {
    return rend && attentionSprite && rend->sprite.Get() == attentionSprite.Get();
}

void HotSpotSpriteChanger::ForceChangeState() {
    Tovel::StateHandler* stateHandler = Tovel::KickStarter::stateHandler();
    Tovel::EventManager* events = Tovel::KickStarter::eventManager();
    if (!stateHandler || !events) {
        return;
    }
    GameState state = stateHandler->gameState();
    events->Call_OnChangeGameState(state, state);
}

void HotSpotNameText::Describe(Type<HotSpotNameText>& type) {
    FIELDS(type, positionOffset, gameTextID, showCharaName, hotSpotText, hotSpotIconRend, syncColorWithIcon,
           syncAlphaWithIcon, syncPositionWithIcon);
}
DEFINE_TYPE(HotSpotNameText)

void HotSpotNameText::OnFirstFrame() {
    hotSpotTextTr = hotSpotText ? &hotSpotText->GetTransform() : nullptr;
    hotSpotIconTr = hotSpotIconRend ? &hotSpotIconRend->GetTransform() : nullptr;
    spriteChanger = hotSpotIconRend ? hotSpotIconRend->GetComponent<HotSpotSpriteChanger>() : nullptr;
    SetText();
}

void HotSpotNameText::SetText() {
    if (!hotSpotText) {
        return;
    }
    Tovel::RuntimeLanguages* languages = Tovel::KickStarter::runtimeLanguages();
    Tovel::Char* character = GetComponent<Tovel::Char>();
    if (gameTextID >= 1 && languages) {
        hotSpotText->SetText(languages->GetCurrentLanguageText(gameTextID));
    } else if (showCharaName && character && languages) {
        hotSpotText->SetText(languages->GetCurrentLanguageText(character->lineID));
    } else {
        hotSpotText->SetText({});
    }
}

void HotSpotNameText::OnUpdate() {
    SyncIconAndText();
}

void HotSpotNameText::SyncIconAndText() {
    if (!hotSpotText || !hotSpotIconRend) {
        return;
    }
    bool visible = hotSpotIconRend->Owner().ActiveInHierarchy();
    if (spriteChanger && spriteChanger->GetIsAttention()) {
        visible = false;
    }
    SceneObject& label = hotSpotText->Owner();
    if (label.ActiveSelf() != visible) {
        label.SetActive(visible);
    }
    if (syncPositionWithIcon && hotSpotTextTr && hotSpotIconTr) {
        hotSpotTextTr->SetPosition(hotSpotIconTr->Position() + positionOffset);
    }
    Color icon = hotSpotIconRend->color;
    Color& colour = hotSpotText->color;
    if (syncColorWithIcon) {
        colour.r = icon.r;
        colour.g = icon.g;
        colour.b = icon.b;
    }
    if (syncAlphaWithIcon) {
        colour.a = icon.a;
    }
}

} // namespace Quorrin
