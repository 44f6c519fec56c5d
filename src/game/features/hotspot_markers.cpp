#include "game/features/hotspot_markers.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "data/runtime_inventory.h"
#include "data/runtime_languages.h"
#include "data/runtime_variables.h"
#include "game/features/door_area_markers.h"
#include "interface/hotspots/hotspot.h"
#include "platform/render/camera.h"
#include "platform/render/render_assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/ui_text.h"
#include "world/characters/char.h"
#include "world/characters/player.h"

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
    for (const HotSpotIconCombination& combination : hotSpotAndIconList) {
        auto* placement = combination.hotSpotIconObj
                              ? combination.hotSpotIconObj->GetComponent<HotSpotIconPlacement>()
                              : nullptr;
        if (placement && !placement->hotSpot) {
            placement->hotSpot = combination.hotSpot;
        }
    }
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

void HotSpotIconPlacement::Describe(Type<HotSpotIconPlacement>& type) {
    FIELDS(type, hotSpot, margin, keepOffPlayer, minTapAlpha);
}
DEFINE_TYPE(HotSpotIconPlacement)

namespace {

/// How far to move the span [low, high] along one axis to lie within [min, max]; a span longer than the
/// room is centred on it.
float IntoSpan(float low, float high, float min, float max) {
    if (high - low > max - min) {
        return (min + max - low - high) * 0.5f;
    }
    if (low < min) {
        return min - low;
    }
    if (high > max) {
        return max - high;
    }
    return 0.0f;
}

Rect Moved(const Rect& rect, Vector2 by) {
    return {rect.x + by.x, rect.y + by.y, rect.width, rect.height};
}

bool Inside(const Rect& rect, const Rect& room) {
    constexpr float slack = 1e-4f;
    return rect.xMin() >= room.xMin() - slack && rect.xMax() <= room.xMax() + slack &&
           rect.yMin() >= room.yMin() - slack && rect.yMax() <= room.yMax() + slack;
}

} // namespace

Vector2 HotSpotIconPlacement::Displacement(const Rect& icon, const Rect& view,
                                           const std::optional<Rect>& figure, float margin) {
    Rect room =
        Rect::MinMax(view.xMin() + margin, view.yMin() + margin, view.xMax() - margin, view.yMax() - margin);
    Vector2 inView(IntoSpan(icon.xMin(), icon.xMax(), room.xMin(), room.xMax()),
                   IntoSpan(icon.yMin(), icon.yMax(), room.yMin(), room.yMax()));
    Rect shown = Moved(icon, inView);
    if (!figure || !shown.Overlaps(*figure)) {
        return inView;
    }
    // Clear of her to the left, to the right or above, whichever is the shortest step that stays in view;
    // with none, the icon stays over her, where it is drawn on top.
    const Rect& body = *figure;
    Vector2 steps[] = {
        {body.xMin() - margin - shown.xMax(), 0.0f},
        {body.xMax() + margin - shown.xMin(), 0.0f},
        {0.0f, body.yMax() + margin - shown.yMin()},
    };
    std::optional<Vector2> best;
    for (Vector2 step : steps) {
        bool shorter =
            !best || std::fabs(step.x) + std::fabs(step.y) < std::fabs(best->x) + std::fabs(best->y);
        if (shorter && Inside(Moved(shown, step), room)) {
            best = step;
        }
    }
    return best ? inView + *best : inView;
}

void HotSpotIconPlacement::OnFirstFrame() {
    rend = GetComponent<SpriteRenderer>();
}

void HotSpotIconPlacement::OnDisable() {
    if (hotSpot) {
        hotSpot->SetMarkerArea(std::nullopt);
    }
    placedFrom.reset();
}

std::optional<Rect> HotSpotIconPlacement::PlayerFigure() const {
    Tovel::Player* player = Tovel::KickStarter::player();
    if (!player || !player->Owner().ActiveInHierarchy()) {
        return std::nullopt;
    }
    SceneObject* frames = player->spriteChild ? player->spriteChild.Get() : &player->Owner();
    auto* sprite = frames->GetComponentInChildren<SpriteRenderer>(IncludeInactive::No);
    if (!sprite || !sprite->sprite) {
        return std::nullopt;
    }
    // Her frames leave a fifth of their width clear at each side and an eighth of their height above her.
    Rect frame = sprite->WorldBounds();
    return Rect::MinMax(frame.xMin() + frame.width * 0.19f, frame.yMin(), frame.xMax() - frame.width * 0.19f,
                        frame.yMax() - frame.height * 0.12f);
}

void HotSpotIconPlacement::OnLateUpdate() {
    Place();
}

void HotSpotIconPlacement::Place() {
    Camera* camera = Tovel::KickStarter::CameraMain();
    if (!rend || !rend->sprite || !camera) {
        return;
    }
    Transform& transform = GetTransform();
    Vector3 here = transform.Position();
    if (placedFrom && Math::Approximately(here.x, placedTo.x) && Math::Approximately(here.y, placedTo.y)) {
        here = *placedFrom;
    }
    Vector3 low = camera->ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
    Vector3 high = camera->ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
    Rect view = Rect::MinMax(low.x, low.y, high.x, high.y);
    Rect drawn = rend->WorldBounds();
    Vector3 current = transform.Position();
    Rect icon = Moved(drawn, {here.x - current.x, here.y - current.y});
    Vector2 by = Displacement(icon, view, keepOffPlayer ? PlayerFigure() : std::nullopt, margin);
    Vector3 placed(here.x + by.x, here.y + by.y, here.z);
    transform.SetPosition(placed);
    placedFrom = here;
    placedTo = placed;
    if (hotSpot) {
        bool readable = rend->Enabled() && rend->color.a >= minTapAlpha;
        hotSpot->SetMarkerArea(readable ? std::optional<Rect>(Moved(icon, by)) : std::nullopt);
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
    placement = hotSpotIconRend ? hotSpotIconRend->GetComponent<HotSpotIconPlacement>() : nullptr;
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

void HotSpotNameText::OnLateUpdate() {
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
        if (placement && placement->Enabled() && placement->Owner().ActiveInHierarchy()) {
            placement->Place();
        }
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
