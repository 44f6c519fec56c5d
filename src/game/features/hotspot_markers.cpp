/*
 * Switches icons on and off as the game changes state, and keeps a text label in step with the
 * icon it belongs to. The two halves get their news differently: the controller acts when the
 * enter-state event is raised, while a label polls its icon in every late update and so follows
 * changes from whatever source. A label looks up its canvas, transforms and icon helpers once, on
 * its first frame, and later updates rely on those. Enabled labels also sit in one shared list,
 * from which their drawn rectangles can be gathered.
 */
#include "game/features/hotspot_markers.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "data/runtime_languages.h"
#include "game/features/hotspot_sprite_changer.h"
#include "game/features/marker_placement.h"
#include "interface/hotspots/hotspot.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"
#include "world/characters/char.h"

#include <algorithm>
#include <array>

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
        // An icon need not have a placement component. Where it has one, a hotspot already set on
        // the placement wins, and only an empty one is filled from the pair.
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
    // Any state other than Normal makes this false, which hides the listed icons even where their
    // hotspots are on.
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

void HotSpotNameText::Describe(Type<HotSpotNameText>& type) {
    FIELDS(type, positionOffset, gameTextID, showCharaName, hotSpotText, hotSpotIconRend, syncColorWithIcon,
           syncAlphaWithIcon, syncPositionWithIcon);
}
DEFINE_TYPE(HotSpotNameText)

void HotSpotNameText::OnFirstFrame() {
    // The label is the world canvas the text is drawn on, so that a backing on the canvas, drawn under
    // the text, moves and hides with it.
    label = hotSpotText ? &hotSpotText->Owner() : nullptr;
    if (hotSpotText) {
        if (auto* rect = hotSpotText->Owner().GetComponent<RectTransform>()) {
            if (Canvas* canvas = rect->GetCanvas()) {
                label = &canvas->Owner();
            }
        }
    }
    // The whole label object is moved, not just the text, so this must follow the choice of label
    // above.
    hotSpotTextTr = label ? &label->GetTransform() : nullptr;
    hotSpotIconTr = hotSpotIconRend ? &hotSpotIconRend->GetTransform() : nullptr;
    // Both helpers are optional parts of the icon's object. Left null, they simply switch off the
    // attention check and the placement step in the sync.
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
    // An ID of 0 counts as unset, just like -1.
    if (gameTextID >= 1 && languages) {
        hotSpotText->SetText(languages->GetCurrentLanguageText(gameTextID));
    } else if (showCharaName && character && languages) {
        hotSpotText->SetText(languages->GetCurrentLanguageText(character->lineID));
    } else {
        hotSpotText->SetText({});
    }
}

// Builds the upright box round the four world corners, so a rotated label reports a box larger
// than itself. Depth is dropped. Corners at (1, 2), (1, 3), (4, 3) and (4, 2) give x from 1 to 4
// and y from 2 to 3.
std::optional<Rect> HotSpotNameText::Drawn() const {
    if (!label || !label->ActiveInHierarchy()) {
        return std::nullopt;
    }
    auto* rect = label->GetComponent<RectTransform>();
    if (!rect && hotSpotText) {
        rect = hotSpotText->Owner().GetComponent<RectTransform>();
    }
    if (!rect) {
        return std::nullopt;
    }
    std::array<Vector3, 4> corners = rect->WorldCorners();
    // The box starts at a real corner; starting at zero would stretch it to the world's origin.
    Rect drawn = Rect::MinMax(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
    for (const Vector3& corner : corners) {
        drawn = Rect::MinMax(std::min(drawn.xMin(), corner.x), std::min(drawn.yMin(), corner.y),
                             std::max(drawn.xMax(), corner.x), std::max(drawn.yMax(), corner.y));
    }
    return drawn;
}

namespace {

/// The labels that are enabled; a handful a scene.
std::vector<HotSpotNameText*>& EnabledNames() {
    // These are plain pointers that own nothing. They stay valid because a label enters on enable
    // and leaves on disable.
    static std::vector<HotSpotNameText*> names;
    return names;
}

} // namespace

// Appends in the order the labels were enabled and leaves what `into` already holds. An enabled
// component can still have a hidden label, which `Drawn` reports as none.
void HotSpotNameText::AddShown(std::vector<Rect>& into) {
    for (HotSpotNameText* name : EnabledNames()) {
        if (std::optional<Rect> drawn = name->Drawn()) {
            into.push_back(*drawn);
        }
    }
}

void HotSpotNameText::OnEnable() {
    EnabledNames().push_back(this);
}

void HotSpotNameText::OnDisable() {
    std::erase(EnabledNames(), this);
}

void HotSpotNameText::OnLateUpdate() {
    SyncIconAndText();
}

// Copies state one way, from icon to label. Position and colour are copied even while the label is
// hidden, so it is already right when it reappears.
void HotSpotNameText::SyncIconAndText() {
    if (!hotSpotText || !hotSpotIconRend) {
        return;
    }
    // The hierarchy is asked, not the icon's own flag, so switching off a parent of the icon hides
    // the label too.
    bool visible = hotSpotIconRend->Owner().ActiveInHierarchy();
    if (spriteChanger && spriteChanger->GetIsAttention()) {
        visible = false;
    }
    // `SetActive` is called only on a change. The comparison uses the label's own flag because
    // that is the one `SetActive` sets; an inactive parent would make the hierarchy's answer
    // differ from it every frame.
    if (label && label->ActiveSelf() != visible) {
        label->SetActive(visible);
    }
    if (syncPositionWithIcon && hotSpotTextTr && hotSpotIconTr) {
        // The icon is placed before its position is read; the other way round, the label would
        // take the position from before this placement.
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
    // Alpha has its own switch, so a label can keep its authored colour and still fade with the
    // icon, or the reverse.
    if (syncAlphaWithIcon) {
        colour.a = icon.a;
    }
}

} // namespace Quorrin
