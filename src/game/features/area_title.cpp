/*
 * Two components that meet only through the menu they look up by name. The controller listens for
 * game state and scene change events and turns that menu on or off. The canvas fills in its text
 * each time it is enabled, and asks for the menu to be turned off again when the name cannot be
 * looked up. The enabled canvas also records itself in a shared pointer, from which the static
 * `ShownBand` measures the banner for callers that hold no reference to it.
 */
#include "game/features/area_title.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "data/inventory/inv_item.h"
#include "data/runtime_languages.h"
#include "interface/menus/menu.h"
#include "interface/player_menus.h"
#include "platform/base/strings.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"

#include <algorithm>
#include <array>

namespace Quorrin {

using namespace Platform;

namespace {

void TurnOffTitleMenu() {
    if (Tovel::Menu* menu = Tovel::PlayerMenus::GetMenuWithName(AreaTitleController::menuName)) {
        menu->TurnOff(true);
    }
}

/// The length in UTF-16 code units, as the threshold counts it: characters beyond the basic plane are two.
int Utf16Length(const std::string& text) {
    int units = 0;
    for (unsigned char byte : text) {
        // Continuation bytes of a UTF-8 sequence add nothing; its lead byte has already counted
        // the character.
        if ((byte & 0xC0) == 0x80) {
            continue;
        }
        // A lead byte from 0xF0 starts a four-byte sequence, a surrogate pair in UTF-16: "A" with
        // one such character is five bytes but counts 3.
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

/// The banner's canvas while it is enabled; one at a time.
AreaTitleCanvas*& EnabledBanner() {
    static AreaTitleCanvas* banner = nullptr;
    return banner;
}

} // namespace

void AreaTitleController::Describe(Type<AreaTitleController>& type) {
    FIELDS(type, showAreaTitle, readyToShow);
}
DEFINE_TYPE(AreaTitleController)

void AreaTitleController::OnCreate() {
    // Read only here, so changing the flag after creation neither adds nor removes the
    // subscriptions.
    if (showAreaTitle) {
        Tovel::EventManager::OnEnterGameState->Subscribe(this, &AreaTitleController::ShowAreaTitle);
        Tovel::EventManager::OnBeforeChangeScene->Subscribe(this, &AreaTitleController::HideAreaTitle);
    }
}

void AreaTitleController::OnDestroy() {
    // Whatever `showAreaTitle` says by now: unsubscribing what was never subscribed is harmless.
    Tovel::EventManager::OnEnterGameState->Unsubscribe(this, &AreaTitleController::ShowAreaTitle);
    Tovel::EventManager::OnBeforeChangeScene->Unsubscribe(this, &AreaTitleController::HideAreaTitle);
}

void AreaTitleController::ShowAreaTitle(Tovel::GameState gameState) {
    // Leaving normal play does not touch `readyToShow`, so a title not yet shown still waits for
    // the next entry.
    if (gameState != Tovel::GameState::Normal) {
        TurnOffTitleMenu();
        return;
    }
    if (!readyToShow) {
        return;
    }
    // Spent before the lookup: a missing menu uses up the one showing too.
    readyToShow = false;
    if (Tovel::Menu* menu = Tovel::PlayerMenus::GetMenuWithName(menuName)) {
        menu->TurnOn(true);
    }
}

void AreaTitleController::HideAreaTitle(const std::string&) {
    TurnOffTitleMenu();
}

void AreaTitleCanvas::Describe(Type<AreaTitleCanvas>& type) {
    FIELDS(type, areaTitleText, normalFontSize, longTextFontSize, canvasGroup, areaTitleAttributeId);
    METHODS(type, CloseMenu);
}
DEFINE_TYPE(AreaTitleCanvas)

void AreaTitleCanvas::OnEnable() {
    EnabledBanner() = this;
    if (!FillTitle()) {
        CloseMenu();
    }
}

bool AreaTitleCanvas::FillTitle() {
    Tovel::SceneSettings* settings = Tovel::KickStarter::sceneSettings();
    Tovel::InvVar* attribute = settings ? settings->GetAttribute(areaTitleAttributeId) : nullptr;
    Tovel::RuntimeLanguages* languages = Tovel::KickStarter::runtimeLanguages();
    if (!attribute || !languages) {
        return false;
    }
    // Authors mark line breaks with the two characters "\n"; the banner is a single line.
    std::string title =
        Text::Replace(languages->GetCurrentLanguageText(attribute->IntegerValue()), "\\n", " ");
    if (areaTitleText) {
        // Seven units get `normalFontSize`, eight get `longTextFontSize`. The length must be taken
        // before the title is moved away below.
        areaTitleText->fontSize = Utf16Length(title) < longTextThreshold ? normalFontSize : longTextFontSize;
        areaTitleText->SetText(std::move(title));
    }
    return true;
}

void AreaTitleCanvas::CloseMenu() {
    TurnOffTitleMenu();
}

std::optional<Rect> AreaTitleCanvas::ShownBand() {
    AreaTitleCanvas* banner = EnabledBanner();
    // Without a canvas group the banner counts as showing for as long as it is enabled.
    if (!banner || !banner->areaTitleText || (banner->canvasGroup && banner->canvasGroup->alpha <= 0.0f)) {
        return std::nullopt;
    }
    auto* text = banner->areaTitleText->Owner().GetComponent<RectTransform>();
    RectTransform* band = text ? text->ParentRectTransform() : nullptr;
    if (!band) {
        return std::nullopt;
    }
    // Corners 0 and 2 are opposite; taking the minimum and maximum keeps the rectangle's size
    // positive even if the band is mirrored.
    std::array<Vector3, 4> corners = band->WorldCorners();
    return Rect::MinMax(std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y),
                        std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[2].y));
}

void AreaTitleCanvas::OnDisable() {
    // Another canvas may have been enabled since; its registration must survive this one's end.
    if (EnabledBanner() == this) {
        EnabledBanner() = nullptr;
    }
    if (canvasGroup) {
        canvasGroup->alpha = 0.0f;
    }
}

} // namespace Quorrin
