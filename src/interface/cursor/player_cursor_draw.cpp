// Drawing the cursor: the main, walk and wait icons, the chosen interaction, the context icons over a
// hotspot and the carried item, in the immediate-mode pass or handed to the system cursor.

#include "interface/cursor/player_cursor.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/cursor_manager.h"
#include "core/managers/settings_manager.h"
#include "core/state_handler.h"
#include "core/tovel_screen.h"
#include "core/vund_game.h"
#include "data/inventory/inv_instance.h"
#include "data/inventory/inv_item.h"
#include "data/runtime_inventory.h"
#include "interface/cursor/cursor_icon.h"
#include "interface/hotspots/hotspot.h"
#include "interface/hotspots/player_interaction.h"
#include "interface/input/player_input.h"
#include "interface/player_menus.h"
#include "platform/gui/gui.h"
#include "platform/input/input_service.h"
#include "platform/input/input_state.h"
#include "platform/render/render_assets.h"
#include "world/player_movement.h"

#include <algorithm>
#include <cmath>

namespace Tovel {

namespace {

bool InState(GameState state) {
    StateHandler* handler = KickStarter::stateHandler();
    return handler && handler->gameState() == state;
}

bool InGameplay() {
    StateHandler* handler = KickStarter::stateHandler();
    return handler && handler->IsInGameplay();
}

/// The picture of a texture asset in the system cursor's form: rows from the top.
std::shared_ptr<const Platform::CursorPicture> PictureOf(const Platform::TextureAsset& texture,
                                                         Platform::Vector2 offset) {
    const Platform::Image& image = texture.GetImage();
    auto picture = std::make_shared<Platform::CursorPicture>();
    picture->width = image.Width();
    picture->height = image.Height();
    picture->rgba.reserve(static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height) * 4);
    // GetPixel counts y from the bottom, so starting at height - 1 writes the top row first.
    for (int y = picture->height - 1; y >= 0; y--) {
        for (int x = 0; x < picture->width; x++) {
            Platform::Color color = image.GetPixel(x, y);
            for (float channel : {color.r, color.g, color.b, color.a}) {
                // Clamping keeps a channel outside 0 to 1 from going out of the byte's range; 0.5
                // gives 127.5, rounded to 128.
                picture->rgba.push_back(
                    static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)));
            }
        }
    }
    // The click offset is a fraction of the picture and is cut to whole pixels: 0.3 of a 32-pixel
    // width is 9.
    picture->hotSpot = {static_cast<int>(offset.x * static_cast<float>(picture->width)),
                        static_cast<int>(offset.y * static_cast<float>(picture->height))};
    return picture;
}

} // namespace

void CursorIconBase::Draw(Platform::Vector2 centre, bool canAnimate) {
    if (!texture) {
        return;
    }
    // The size is a fraction of the screen width in both directions, so the box is square: 0.04 of
    // 1000 pixels is 40.
    float side = size * static_cast<float>(TovelScreen::width());
    // The offset is taken off so that the pointing spot, measured from the icon's middle, lands on
    // the given point: with side 100, centre.x 500 and an x offset of 0.5, the left edge is 500 -
    // 50 - 50 = 400.
    Platform::Rect box{centre.x - side / 2.0f - clickOffset.x * side,
                       centre.y - side / 2.0f - clickOffset.y * side, side, side};
    if (!isAnimated) {
        Platform::Gui::DrawTexture(box, *texture, Platform::ImageScaling::ScaleToFit);
        return;
    }
    if (!canAnimate && !alwaysAnimate) {
        // Held on its first frame (the second when looping skips the first) until it may play.
        frameIndex = (skipFirstFrameWhenLooping && numFrames > 1) ? 1.0f : 0.0f;
    }
    // This still adds a step after the index was put back, but the next held Draw puts it back
    // again, so a short step does not leave that frame: 0 + 4 * 0.02 = 0.08 is still frame 0.
    TextureRect frame = GetAnimatedRect();
    Platform::Gui::DrawTextureWithCoords(box, *texture,
                                         Platform::Rect{frame.x, frame.y, frame.width, frame.height});
}

Platform::Vector2 PlayerCursor::Pointer() const {
    PlayerInput* input = KickStarter::playerInput();
    return input ? input->GetInvertedMouse() : Platform::Vector2(0.0f);
}

void PlayerCursor::HandOver(const CursorIconBase* icon) {
    // DrawIcon may come here on every frame, and building the picture copies each pixel, so the
    // same icon again ends here. The comparison is by address, and handedOver starts null, so
    // hiding before any icon was handed over does nothing.
    if (icon == handedOver) {
        return;
    }
    handedOver = icon;
    Platform::Vector2 offset = icon ? icon->clickOffset : Platform::Vector2(0.0f);
    CursorManager* cursors = KickStarter::cursorManager();
    Platform::InputState* device = Platform::InputService::Current();
    if (device && icon && icon->texture) {
        device->SetCursorPicture(PictureOf(*icon->texture, offset));
    } else if (device) {
        device->SetCursorPicture(nullptr);
    }
    // A canvas cursor draws the picture itself: the system's is hidden.
    if (device && cursors && cursors->cursorRendering == CursorRendering::CanvasUI) {
        device->SetCursorVisible(false);
    }
    if (EventManager* events = KickStarter::eventManager()) {
        // The canvas cursor listens for the change and shows the picture itself.
        events->Call_OnSetHardwareCursor(icon ? icon->texture.Get() : nullptr, offset);
    }
}

// Outside Software rendering there is one picture to hand over, so offset and canAnimate play no
// part and a second icon in the same frame replaces the first.
void PlayerCursor::DrawIcon(Platform::Vector2 offset, CursorIconBase& icon, bool isLook, bool canAnimate) {
    (isLook ? activeLookIcon : activeIcon) = &icon;
    CursorManager* cursors = KickStarter::cursorManager();
    if (cursors && cursors->cursorRendering == CursorRendering::Software) {
        icon.Draw(Pointer() + offset, canAnimate);
        return;
    }
    HandOver(&icon);
}

void PlayerCursor::DrawMainCursor() {
    CursorManager* cursors = KickStarter::cursorManager();
    // Never, a disallowed main cursor, OnlyWhenPaused outside a pause and any cutscene stop the
    // menu element's icon as well as the walk and pointer icons.
    if (!cursors || !showCursor || cursors->cursorDisplay == CursorDisplay::Never ||
        !cursors->allowMainCursor ||
        (cursors->cursorDisplay == CursorDisplay::OnlyWhenPaused && !InState(GameState::Paused)) ||
        InState(GameState::Cutscene)) {
        return;
    }
    PlayerMenus* menus = KickStarter::playerMenus();
    // An icon asked for by the menu element under the pointer goes before both walk and pointer.
    if (DrawElementCursor()) {
        return;
    }
    PlayerMovement* movement = KickStarter::playerMovement();
    PlayerInput* input = KickStarter::playerInput();
    bool overMenu = menus && (menus->IsMouseOverMenu() || menus->IsInteractionMenuOn());
    // With onlyWalkWhenOverNavMesh off, any spot counts as walkable; with it on, missing movement
    // or input counts as not walkable.
    bool overGround = !cursors->onlyWalkWhenOverNavMesh ||
                      (movement && input && movement->IsOverWalkableArea(input->GetMousePosition()));
    // The walk icon needs gameplay, walkable ground and no menu in the way; if a condition fails
    // or its texture is missing, the pointer icon is used, or nothing when that has no texture
    // either.
    if (cursors->allowWalkCursor && !overMenu && InGameplay() && overGround && cursors->walkIcon.texture) {
        DrawIcon({0.0f, 0.0f}, cursors->walkIcon, false);
    } else if (cursors->pointerIcon.texture) {
        DrawIcon({0.0f, 0.0f}, cursors->pointerIcon, false);
    }
}

bool PlayerCursor::DrawElementCursor() {
    PlayerMenus* menus = KickStarter::playerMenus();
    CursorManager* cursors = KickStarter::cursorManager();
    int asked = menus ? menus->GetElementOverCursorID() : -1;
    CursorIcon* icon = asked >= 0 && cursors ? cursors->GetCursorIconFromID(asked) : nullptr;
    if (!icon) {
        return false;
    }
    DrawIcon({0.0f, 0.0f}, *icon, false);
    return true;
}

// The cursor manager is used without a test here: callers must have made sure it exists, as
// DrawCursor does.
void PlayerCursor::ShowItemContextIcons(InvInstance& item) {
    CursorManager* cursors = KickStarter::cursorManager();
    CursorIcon* use = cursors->GetCursorIconFromID(item.GetFirstStandardIcon());
    CursorIcon* look =
        item.GetInvItem()->lookActionList ? cursors->GetCursorIconFromID(cursors->lookCursor_ID) : nullptr;
    if (use && look && CanDisplayIconsSideBySide()) {
        // Half the use icon's width to each side makes two icons of equal size and no click offset
        // meet at the pointer: size 0.04 on 1000 pixels gives centres 20 left and 20 right.
        float half = use->size * static_cast<float>(TovelScreen::width()) / 2.0f;
        DrawIcon({-half, 0.0f}, *use, false);
        DrawIcon({half, 0.0f}, *look, true);
    } else if (look && (contextCycleExamine || !use)) {
        // With one place for two icons, contextCycleExamine, flipped by right click in
        // UpdateCycling, picks look over use; look also stands in when there is no use icon.
        DrawIcon({0.0f, 0.0f}, *look, true);
    } else if (use) {
        DrawIcon({0.0f, 0.0f}, *use, false);
    } else {
        DrawMainCursor();
    }
}

// Makes the same choice as ShowItemContextIcons, but the hotspot must report a use before its icon
// is looked up. A hotspot that gives neither icon falls back to the main cursor.
void PlayerCursor::ShowContextIcons(Hotspot& hotspot) {
    CursorManager* cursors = KickStarter::cursorManager();
    CursorIcon* use =
        hotspot.HasContextUse() ? cursors->GetCursorIconFromID(hotspot.GetFirstUseIcon()) : nullptr;
    CursorIcon* look =
        hotspot.HasContextLook() ? cursors->GetCursorIconFromID(cursors->lookCursor_ID) : nullptr;
    if (use && look && CanDisplayIconsSideBySide()) {
        float half = use->size * static_cast<float>(TovelScreen::width()) / 2.0f;
        DrawIcon({-half, 0.0f}, *use, false);
        DrawIcon({half, 0.0f}, *look, true);
    } else if (look && (contextCycleExamine || !use)) {
        DrawIcon({0.0f, 0.0f}, *look, true);
    } else if (use) {
        DrawIcon({0.0f, 0.0f}, *use, false);
    } else {
        DrawMainCursor();
    }
}

void PlayerCursor::DrawChosenCursor(bool overHotspot, Hotspot* hotspot) {
    CursorManager* cursors = KickStarter::cursorManager();
    bool calm = !InState(GameState::DialogOptions) && !InState(GameState::Paused);
    // A chosen icon does not count while allowInteractionCursor is off, so the mouse-over icon may
    // then show over a hotspot.
    bool nothingChosen = selectedCursor == -1 || !cursors->allowInteractionCursor;
    if (calm && overHotspot && hotspot && !hotspot->IsSingleInteraction() && nothingChosen &&
        cursors->mouseOverIcon.texture) {
        DrawIcon({0.0f, 0.0f}, cursors->mouseOverIcon, false);
    } else if (InState(GameState::Cutscene)) {
        if (!DrawElementCursor()) {
            // UpdateShowCursor sets showCursor in a cutscene only when the wait icon has a
            // texture, so DrawCursor gets here with something to draw.
            DrawIcon({0.0f, 0.0f}, cursors->waitIcon, false);
        }
    } else if (selectedCursor >= 0 && selectedCursor < static_cast<int>(cursors->cursorIcons.size())) {
        DrawIcon({0.0f, 0.0f}, cursors->cursorIcons[static_cast<size_t>(selectedCursor)], false);
    } else if (selectedCursor != -2) {
        // -1 and an index past the list end here. -2 is left alone: DrawCursor calls
        // DrawHeldItemCursor for a held item afterwards.
        DrawMainCursor();
    }
}

void PlayerCursor::DrawInventoryCursor() {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    CursorManager* cursors = KickStarter::cursorManager();
    const auto& selected = inventory ? inventory->SelectedInstance() : nullptr;
    InvItem* item = selected && InvInstance::IsValid(selected) ? selected->GetInvItem() : nullptr;
    if (!item || !cursors) {
        return;
    }
    // An item's own cursor icon goes before its plain texture; as an icon it can be animated or
    // handed to the system cursor.
    if (item->HasCursorIcon()) {
        DrawIcon({0.0f, 0.0f}, item->cursorIcon, false);
        return;
    }
    auto* texture = Platform::Cast<Platform::TextureAsset>(item->tex.Get());
    if (!texture) {
        return;
    }
    activeIcon = nullptr;
    activeLookIcon = nullptr;
    // Clearing the direction makes the next pulse in DrawActiveInventoryCursor start from 0.
    pulseDirection = 0;
    if (cursors->cursorRendering == CursorRendering::Software) {
        Platform::Gui::DrawTexture(VundGame::GUIBox(Pointer(), cursors->inventoryCursorSize), *texture,
                                   Platform::ImageScaling::ScaleToFit);
        inventory->DrawSelectedInventoryCount();
    }
}

void PlayerCursor::DrawCursor() {
    CursorManager* cursors = KickStarter::cursorManager();
    SettingsManager* settings = KickStarter::settingsManager();
    if (!cursors || !settings) {
        return;
    }
    if (!showCursor) {
        activeIcon = nullptr;
        activeLookIcon = nullptr;
        // The flag makes the hand-over happen once per hidden stretch; the next call that finds
        // showCursor set clears it.
        if (!isDrawingHiddenCursor) {
            isDrawingHiddenCursor = true;
            HandOver(nullptr);
        }
        return;
    }
    isDrawingHiddenCursor = false;
    PlayerInput* input = KickStarter::playerInput();
    if (input && input->IsCursorLocked() && settings->hideLockedCursor) {
        if (cursors->cursorRendering == CursorRendering::CanvasUI) {
            activeIcon = nullptr;
            activeLookIcon = nullptr;
            HandOver(nullptr);
        }
        // UpdateCursor reads this under Software rendering, so the system pointer stays hidden
        // along with the locked cursor.
        canShowHardwareCursor = false;
        return;
    }
    Platform::Gui::SetDepth(-1);
    canShowHardwareCursor = true;
    activeIcon = nullptr;
    activeLookIcon = nullptr;
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    bool itemSelected = inventory && InvInstance::IsValid(inventory->SelectedInstance());
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    Hotspot* hotspot = interaction ? interaction->GetActiveHotspot() : nullptr;

    // A script decides under this method: a selected item goes first, then manualCursorID. There
    // -1 means the main cursor, and a lower number draws nothing.
    if (settings->interactionMethod == Tovel_InteractionMethod::CustomScript) {
        if (itemSelected) {
            DrawInventoryCursor();
        } else if (CursorIcon* icon =
                       manualCursorID >= 0 ? cursors->GetCursorIconFromID(manualCursorID) : nullptr) {
            DrawIcon({0.0f, 0.0f}, *icon, false);
        } else if (manualCursorID == -1) {
            DrawMainCursor();
        }
        return;
    }
    if (!itemSelected) {
        switch (settings->interactionMethod) {
        case Tovel_InteractionMethod::ContextSensitive:
            if (cursors->allowInteractionCursorForInventory && inventory &&
                InvInstance::IsValid(inventory->HoverInstance())) {
                ShowItemContextIcons(*inventory->HoverInstance());
            } else if (hotspot && InGameplay() && (hotspot->HasContextUse() || hotspot->HasContextLook())) {
                ShowContextIcons(*hotspot);
            } else {
                DrawMainCursor();
            }
            break;
        case Tovel_InteractionMethod::ChooseInteractionThenHotspot:
            DrawChosenCursor(hotspot != nullptr, hotspot);
            break;
        case Tovel_InteractionMethod::ChooseHotspotThenInteraction:
            if (settings->selectInteractions == SelectInteractions::CyclingCursorAndClickingHotspot &&
                interaction) {
                // This also changes selectedCursor to match the active use button.
                ShowCycleCursor(interaction->GetActiveUseButtonIconID());
            } else {
                DrawMainCursor();
            }
            break;
        case Tovel_InteractionMethod::CustomScript:
            break;
        }
    }
    // With an item selected the switch above was skipped, so the item's cursor is drawn from here,
    // provided that -2 is the current mode. The system pointer is switched off for it.
    if (selectedCursor == -2 && itemSelected) {
        canShowHardwareCursor = false;
        DrawHeldItemCursor(hotspot);
    }
}

void PlayerCursor::DrawHeldItemCursor(Hotspot* hotspot) {
    CursorManager* cursors = KickStarter::cursorManager();
    SettingsManager* settings = KickStarter::settingsManager();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    // This is a copy of the shared pointer, so the instance lives until the method ends even if
    // the inventory lets go of it; hovered below just binds a reference.
    const std::shared_ptr<InvInstance> held = inventory->SelectedInstance();
    const std::shared_ptr<InvInstance>& hovered = inventory->HoverInstance();
    // A cycled item is let go once the pointer leaves everything that could take it.
    if (settings->SelectInteractionMethod() == SelectInteractions::CyclingCursorAndClickingHotspot &&
        settings->cycleInventoryCursors && !hotspot && !InvInstance::IsValid(hovered) && interaction &&
        interaction->InteractionIndex() >= 0) {
        interaction->ResetInteractionIndex();
        inventory->SetNull();
        return;
    }
    if (settings->InventoryDragDrop()) {
        DrawMainCursor();
        return;
    }
    bool hoveredTakesIt = false;
    if (InvInstance::IsValid(hovered)) {
        for (const InvCombineInteraction* combine : hovered->CombineInteractions()) {
            // The hovered item's own list is searched, not the held one's: held ID 3 against
            // combine IDs 1 and 3 gives true.
            hoveredTakesIt = hoveredTakesIt || combine->combineID == held->ItemID();
        }
    }
    bool takesIt = settings->activeWhenUnhandled ||
                   (interaction && interaction->DoesHotspotHaveInventoryInteraction()) || hoveredTakesIt;
    bool labelled = interaction && !interaction->InteractionLabel().empty();
    // The effect needs an interaction label as well as a taker: activeWhenUnhandled makes takesIt
    // true over anything, but an empty label still stops the effect.
    if (settings->inventoryActiveEffect != InventoryActiveEffect::None && held->CanBeAnimated() && labelled &&
        takesIt) {
        DrawActiveInventoryCursor();
        return;
    }
    bool changesCursor = cursors->inventoryHandling == InventoryHandling::ChangeCursor ||
                         cursors->inventoryHandling == InventoryHandling::ChangeCursorAndHotspotLabel;
    if (changesCursor) {
        DrawInventoryCursor();
    } else {
        DrawMainCursor();
    }
}

void PlayerCursor::DrawActiveInventoryCursor() {
    CursorManager* cursors = KickStarter::cursorManager();
    SettingsManager* settings = KickStarter::settingsManager();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    InvItem* item = inventory->SelectedItem();
    if (item->HasCursorIcon()) {
        DrawIcon({0.0f, 0.0f}, item->cursorIcon, false);
        return;
    }
    auto* active = Platform::Cast<Platform::TextureAsset>(item->activeTex.Get());
    auto* normal = Platform::Cast<Platform::TextureAsset>(item->tex.Get());
    // Without an active texture the item is drawn with its plain one, which also restarts the
    // pulse.
    if (!active) {
        DrawInventoryCursor();
        return;
    }
    activeIcon = nullptr;
    activeLookIcon = nullptr;
    if (cursors->cursorRendering != CursorRendering::Software) {
        return;
    }
    Platform::Rect box = VundGame::GUIBox(Pointer(), cursors->inventoryCursorSize);
    // The pulse is drawn together with the normal texture, so without one the active texture is
    // drawn steadily, as for the other effects.
    if (settings->inventoryActiveEffect != InventoryActiveEffect::Pulse || !normal) {
        Platform::Gui::DrawTexture(box, *active, Platform::ImageScaling::ScaleToFit);
        return;
    }
    if (pulseDirection == 0) {
        pulse = 0.0f;
        pulseDirection = 1;
    }
    // At speed 2 and 0.25 seconds a frame the pulse goes 0.5, 1, then 1.5 is cut to 1 and the
    // direction turns, so it falls to 0.5, 0, and turns again below 0.
    pulse += settings->inventoryPulseSpeed * Platform::Runtime::Current().time.deltaTime *
             static_cast<float>(pulseDirection);
    if (pulse > 1.0f) {
        pulse = 1.0f;
        pulseDirection = -1;
    } else if (pulse < 0.0f) {
        pulse = 0.0f;
        pulseDirection = 1;
    }
    // The GUI colour stays in force for later draws, so it is kept here and put back before the
    // normal texture; the pulse serves as alpha for the active one alone.
    Platform::Color tint = Platform::Gui::GetColor();
    Platform::Gui::SetColor(Platform::Color(tint.r, tint.g, tint.b, pulse));
    Platform::Gui::DrawTexture(box, *active, Platform::ImageScaling::ScaleToFit);
    Platform::Gui::SetColor(tint);
    Platform::Gui::DrawTexture(box, *normal, Platform::ImageScaling::ScaleToFit);
}

} // namespace Tovel
