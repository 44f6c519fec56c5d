// What a hotspot shows each frame: whether its icon may be drawn and how opaque it is, the icon drawn in
// screen or world space, the layer that hides it from an item or icon it cannot take or puts it out of the
// player's reach, and the highlight floor raised as the pointer nears it.
#include "interface/hotspots/hotspot.h"

#include "core/kick_starter.h"
#include "core/managers/cursor_manager.h"
#include "core/managers/settings_manager.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "core/tovel_screen.h"
#include "core/vund_game.h"
#include "data/inventory/inv_instance.h"
#include "data/runtime_inventory.h"
#include "interface/cursor/cursor_icon.h"
#include "interface/cursor/player_cursor.h"
#include "interface/hotspots/detect_hotspots.h"
#include "interface/hotspots/highlight.h"
#include "interface/input/player_input.h"
#include "interface/player_menus.h"
#include "platform/gui/gui.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/render_assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

#include <algorithm>

namespace Tovel {

// Reports true without settings and leaves the layer alone. Otherwise the result says whether the
// chosen item or icon is handled, and the layer follows from it.
bool Hotspot::UpdateUnhandledVisibility() {
    SettingsManager* settings = KickStarter::settingsManager();
    if (!settings) {
        return true;
    }
    // Moving a hotspot off the deactivated layer would make it usable again, and saved as on.
    if (!isOn || Owner().layer == LayerNamed(settings->deactivatedLayer)) {
        return false;
    }
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    bool handled = false;
    // A valid selected item takes precedence: the cursor's icon is looked at only when no item is
    // held, so a use button for that icon does not keep the hotspot shown while an item is
    // selected.
    if (inventory && InvInstance::IsValid(inventory->SelectedInstance())) {
        handled = HasInventoryInteraction(inventory->SelectedInstance().get());
    } else {
        PlayerCursor* cursor = KickStarter::playerCursor();
        handled = HasEnabledUseInteraction(cursor ? cursor->GetSelectedCursorID() : -1);
    }
    int layer = LayerNamed(handled ? settings->hotspotLayer : settings->distantHotspotLayer);
    // A negative index means the settings name no usable layer. The object then keeps its layer,
    // yet the return value still tells whether the hotspot handles the choice.
    if (layer >= 0) {
        Owner().layer = layer;
    }
    return handled;
}

// Without a main camera transform the icon counts as in view. The test for being behind the camera
// applies in 2D too; the raycast does not.
bool Hotspot::IconOutOfView(const SettingsManager& settings) const {
    Platform::Transform* eye = KickStarter::CameraMainTransform();
    if (!eye) {
        return false;
    }
    Platform::Vector3 icon = GetIconPosition();
    Platform::Vector3 toIcon = icon - eye->Position();
    if (Platform::Math::Dot(eye->Forward(), toIcon) < 0.0f) {
        // More than a right angle off the camera's forward: behind the camera.
        return true;
    }
    // The zero-length check keeps an icon exactly at the camera's position from reaching the
    // normalisation below, where it would have no direction.
    if (settings.cameraPerspective == CameraPerspective::TwoD || !settings.occludeIcons ||
        Platform::Math::Magnitude(toIcon) <= 0.0f) {
        return false;
    }
    int layer = LayerNamed(settings.hotspotLayer);
    // One bit for the hotspot layer: index 8 gives 1 << 8 = 256, so only colliders on that layer
    // can hide the icon. Without such a layer, colliders on the whole range of layers count.
    Platform::LayerMask mask = layer >= 0 ? Platform::LayerMask{1} << layer : Platform::AllLayers;
    std::optional<Platform::RaycastHit> hit = Platform::Physics::Raycast(
        eye->Position(), Platform::Math::Normalize(toIcon), settings.hotspotRaycastLength, mask);
    // A ray that hits nothing leaves the icon in view, as does one whose hit is this object's own
    // collider. Owners are compared by address, so a collider on a child object counts as another
    // object.
    return hit && hit->collider && &hit->collider->Owner() != &Owner();
}

// The checks run from strongest to weakest: the first two zero the opacity, the menu fade
// overrides the display mode, and the mode decides last.
bool Hotspot::UpdateIcon() {
    SettingsManager* settings = KickStarter::settingsManager();
    StateHandler* stateHandler = KickStarter::stateHandler();
    if (!settings || !stateHandler || !drawHotSpotIcon ||
        Owner().layer == LayerNamed(settings->deactivatedLayer) || !KickStarter::CameraMain()) {
        iconAlpha = 0.0f;
        return false;
    }
    if (IconOutOfView(*settings)) {
        iconAlpha = 0.0f;
        return false;
    }
    // Outside gameplay the icon is not to be drawn, but its opacity is kept, so a fade picks up
    // from where it stopped.
    if (!stateHandler->IsInGameplay()) {
        return false;
    }
    float deltaTime = Platform::Runtime::Current().time.deltaTime;
    PlayerMenus* menus = KickStarter::playerMenus();
    if (settings->hideIconUnderInteractionMenu && menus && menus->IsInteractionMenuOn()) {
        // Fades by 5 per second, so a full icon is gone in 0.2 seconds. With a frame of 0.1 it
        // goes 1, 0.5, 0, and the result turns false at 0.
        iconAlpha = std::max(0.0f, iconAlpha - 5.0f * deltaTime);
        return iconAlpha > 0.0f;
    }
    Highlight* light = highlight.Get();
    switch (settings->hotspotIconDisplay) {
    case HotspotIconDisplay::Always:
        iconAlpha = 1.0f;
        break;
    case HotspotIconDisplay::Never:
        iconAlpha = 0.0f;
        break;
    case HotspotIconDisplay::OnlyWhenHighlighting:
    case HotspotIconDisplay::OnlyWhenFlashing:
        // Without a highlight the opacity keeps its last value, and the warning is logged on each
        // update that gets here.
        if (!light) {
            TovelDebug::LogWarning("Cannot display correct Hotspot Icon alpha on " + Owner().name +
                                   " because it has no associated Highlight object.");
        } else if (settings->hotspotIconDisplay == HotspotIconDisplay::OnlyWhenHighlighting ||
                   light->GetState() == HighlightState::Flash) {
            iconAlpha = light->GetHighlightAlpha();
        } else {
            // Removes a share of what is left: with a frame of 0.02 the share is 0.1, giving 1,
            // 0.9, 0.81. Capping the share at 1 makes a frame longer than 0.2 seconds land on 0
            // instead of going below it.
            iconAlpha -= iconAlpha * std::min(5.0f * deltaTime, 1.0f);
        }
        break;
    case HotspotIconDisplay::ViaScriptOnly: {
        float target = manuallyShowIcon ? 1.0f : 0.0f;
        // Moves in even steps and stops at the target: speed 4 with frames of 0.1 gives 0, 0.4,
        // 0.8, 1. A speed of zero or less jumps straight there.
        if (manualShowIconSpeed > 0.0f) {
            float step = manualShowIconSpeed * deltaTime;
            iconAlpha =
                iconAlpha < target ? std::min(target, iconAlpha + step) : std::max(target, iconAlpha - step);
        } else {
            iconAlpha = target;
        }
        break;
    }
    }
    // True even at opacity 0, as in the Never mode; the screen drawing checks the opacity itself.
    return true;
}

void Hotspot::UpdateProximity(DetectHotspots* detector) {
    SettingsManager* settings = KickStarter::settingsManager();
    if (!detector || !settings) {
        return;
    }
    tooFarAway = !detector->IsHotspotInTrigger(this);
    int near = LayerNamed(settings->hotspotLayer);
    int distant = LayerNamed(settings->distantHotspotLayer);
    // Moves only between the two named layers, so a hotspot on a third one, such as the
    // deactivated layer, stays there whatever its distance.
    if (tooFarAway && Owner().layer == near && distant >= 0) {
        Owner().layer = distant;
    } else if (!tooFarAway && Owner().layer == distant && near >= 0) {
        Owner().layer = near;
    }
}

int Hotspot::GetMainIcon() {
    // -2 marks a value not yet worked out, while -1 is a cached answer. After the buttons change,
    // `ResetMainIcon` must be called or the old icon stays.
    if (mainIconID != -2) {
        return mainIconID;
    }
    const Button* firstEnabled = nullptr;
    for (const Button& use : useButtons) {
        if (use.isDisabled) {
            continue;
        }
        firstEnabled = firstEnabled ? firstEnabled : &use;
        if (use.iconID >= 0) {
            mainIconID = use.iconID;
            return mainIconID;
        }
    }
    if (provideLookInteraction && lookButton.iconID >= 0) {
        mainIconID = lookButton.iconID;
    } else {
        // Reached only when no enabled use button has an icon of 0 or more.
        mainIconID = firstEnabled ? firstEnabled->iconID : -1;
    }
    return mainIconID;
}

void Hotspot::DrawHotspotIcon(bool inWorldSpace) {
    SettingsManager* settings = KickStarter::settingsManager();
    Platform::Camera* camera = KickStarter::CameraMain();
    if (!settings || !camera) {
        return;
    }
    // Comes before the opacity check so that a world icon also receives opacity 0; returning
    // earlier would leave its sprite at the last visible value.
    if (inWorldSpace) {
        DrawWorldIcon(*settings, *camera);
        return;
    }
    if (iconAlpha <= 0.0f) {
        return;
    }
    Platform::Vector3 screen = camera->WorldToScreenPoint(GetIconPosition());
    Platform::Vector3 viewport = camera->WorldToViewportPoint(GetIconPosition());
    // Tests the icon's centre only: once that leaves the view, the whole icon goes, even if its
    // edge would still show.
    if (viewport.z <= 0.0f || viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f ||
        viewport.y > 1.0f) {
        return;
    }
    // Screen points count y from the bottom and the GUI from the top: at height 1080, y 200
    // becomes 880.
    Platform::Vector2 centre{screen.x, static_cast<float>(TovelScreen::height()) - screen.y};
    Platform::Color tint = Platform::Gui::GetColor();
    // The GUI colour is shared state, so the tint is put back after drawing.
    Platform::Gui::SetColor(Platform::Color(tint.r, tint.g, tint.b, iconAlpha));
    if (settings->hotspotIcon == HotspotIcon::UseIcon) {
        CursorManager* cursors = KickStarter::cursorManager();
        if (CursorIcon* icon = cursors ? cursors->GetCursorIconFromID(GetMainIcon()) : nullptr) {
            icon->Draw(centre, true);
        }
    } else if (Platform::TextureAsset* texture = settings->hotspotIconTexture.Get()) {
        Platform::Gui::DrawTexture(VundGame::GUIBox(centre, settings->hotspotIconSize), *texture,
                                   Platform::ImageScaling::ScaleToFit);
    }
    Platform::Gui::SetColor(tint);
}

void Hotspot::DrawWorldIcon(const SettingsManager& settings, const Platform::Camera& camera) {
    Platform::TextureAsset* texture = settings.hotspotIconTexture.Get();
    if (!texture) {
        return;
    }
    // The child object is made on first use and then reused. The sorting layer and order are read
    // only here, so later changes to them do not reach an existing icon.
    if (!iconRenderer) {
        Platform::SceneObject& child =
            Platform::SceneObject::Create(Owner().name + " - icon", Owner().GetScene());
        child.SetParent(&Owner(), false);
        iconSprite = std::make_unique<Platform::Sprite>();
        iconSprite->name = child.name;
        auto& renderer = child.AddComponent<Platform::SpriteRenderer>();
        renderer.sprite = iconSprite.get();
        renderer.sortingLayerName = iconSortingLayer.empty() ? "Default" : iconSortingLayer;
        renderer.sortingOrder = iconSortingOrder;
        iconRenderer = &renderer;
    }
    // Set on every draw, so a changed texture or size in the settings reaches an icon already
    // made.
    iconSprite->texture = texture;
    Platform::Transform& icon = iconRenderer->GetTransform();
    icon.SetPosition(GetIconPosition());
    // Taking on the camera's rotation keeps the flat sprite parallel to the view.
    icon.SetRotation(camera.GetTransform().Rotation());
    icon.SetLocalScale(Platform::Vector3(settings.hotspotIconSize));
    iconRenderer->color.a = iconAlpha;
}

// Stores the wish only; `UpdateIcon` acts on it, and just in the ViaScriptOnly mode. Speed is
// opacity per second, so 5 takes 0.2 seconds for a full fade.
void Hotspot::SetIconVisibility(bool show, float speed) {
    manuallyShowIcon = show;
    manualShowIconSpeed = speed;
}

void Hotspot::SetProximity(bool isGameplay) {
    Highlight* light = highlight.Get();
    SettingsManager* settings = KickStarter::settingsManager();
    PlayerInput* input = KickStarter::playerInput();
    Platform::Camera* camera = KickStarter::CameraMain();
    // A hotspot without a highlight has no floor to raise.
    if (!light || !settings || !input) {
        return;
    }
    if (!isGameplay || !isOn || Owner().layer == LayerNamed(settings->deactivatedLayer) || !camera) {
        // A floor of 1 is the value without any raise, so leaving gameplay or turning off clears
        // an earlier one.
        light->SetMinHighlight(1.0f);
        return;
    }
    Platform::Vector3 screen = camera->WorldToScreenPoint(GetIconPosition());
    float distance =
        Platform::Math::Distance(Platform::Vector2(screen.x, screen.y), input->GetMousePosition());
    Platform::Rect safe = TovelScreen::safeArea();
    float diagonal =
        Platform::Math::Distance(Platform::Vector2(safe.width, safe.height), Platform::Vector2(0.0f));
    // With a safe area of 1600 by 1200 the diagonal is 2000. At distance 500 and factor 2,
    // closeness is 1 - 0.25 * 2 = 0.5 and the floor 1.5; from distance 1000 on, the floor stays at
    // 1.
    float closeness =
        diagonal > 0.0f ? 1.0f - (distance / diagonal) * settings->highlightProximityFactor : 0.0f;
    light->SetMinHighlight(1.0f + std::max(closeness, 0.0f));
}

} // namespace Tovel
