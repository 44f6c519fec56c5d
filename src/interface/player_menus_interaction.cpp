// The interaction menus: whether they are on, the hotspot label, opening them over a hotspot or an item and
// closing them, swapping one over to what is now selected, the crafting recipe, and the hotspot menus.
#include "interface/player_menus.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "data/inventory/inv_instance.h"
#include "data/runtime_inventory.h"
#include "interface/hotspots/hotspot.h"
#include "interface/hotspots/player_interaction.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_element.h"
#include "interface/menus/menu_interaction.h"
#include "platform/scene/routine.h"

namespace Tovel {

// A menu that is fading out does not count, so the answer turns false as soon as closing starts,
// not when the fade ends.
bool PlayerMenus::AreInteractionMenusOn() const {
    for (const std::unique_ptr<Menu>& menu : menus) {
        if (menu->appearType == AppearType::OnInteraction && menu->IsEnabled() && !menu->IsFadingOut()) {
            return true;
        }
    }
    return false;
}

// Reads the flag that UpdateAllMenus sets at the start of an update, so a menu opened since then
// is not seen until the next one. Without a settings manager the answer is false.
bool PlayerMenus::IsCyclingInteractionMenu() const {
    SettingsManager* settings = KickStarter::settingsManager();
    return interactionMenuIsOn && settings &&
           settings->selectInteractions == SelectInteractions::CyclingMenuAndClickingHotspot;
}

// The override wins over the interaction's own label. UpdateAllMenus empties it at the start of an
// update, so it has to be set again in each update that wants it. An empty result is what makes
// ApplyAppearRule turn an OnHotspot menu off.
std::string PlayerMenus::GetHotspotLabel() const {
    if (!hotspotLabelOverride.empty()) {
        return hotspotLabelOverride;
    }
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    return interaction ? interaction->InteractionLabel() : std::string();
}

// The hotspot can still lose to an item: with no item passed, SwapInteractionMenu takes the one
// under the pointer, and a valid item goes before a hotspot.
void PlayerMenus::EnableInteractionMenus(Hotspot* hotspotFor) {
    SetInteractionMenus(true, hotspotFor, nullptr);
}

void PlayerMenus::EnableInteractionMenus(const std::shared_ptr<InvInstance>& itemFor) {
    SetInteractionMenus(true, nullptr, itemFor);
}

void PlayerMenus::CloseInteractionMenus() {
    SetInteractionMenus(false, nullptr, nullptr);
}

void PlayerMenus::SetInteractionMenus(bool turnOn, Hotspot* hotspotFor,
                                      const std::shared_ptr<InvInstance>& itemFor) {
    if (turnOn) {
        // Without this, ApplyInteractionRule could read the click that opens the menu as a click
        // off it and close it again.
        if (PlayerInput* input = KickStarter::playerInput()) {
            input->ResetMouseClick();
        }
    }
    std::vector<Platform::Ref<Menu>> defined = RefsTo(menus);
    for (const Platform::Ref<Menu>& menu : defined) {
        if (!menu || menu->appearType != AppearType::OnInteraction) {
            continue;
        }
        if (turnOn) {
            interactionMenuPauses = menu->pauseWhenEnabled;
            // Drops a swap that is still waiting for a fade, so that an older target cannot open
            // the menu after a newer one was asked for.
            StopAllRoutines();
            StartRoutine(SwapInteractionMenu(menu, hotspotFor, itemFor));
        } else {
            menu->TurnOff();
        }
    }
    // Raised once per call, after the loop. A swap that has to wait for a fade is still pending
    // then, so listeners cannot count on the menu being on.
    if (turnOn) {
        if (EventManager* events = KickStarter::eventManager()) {
            events->Call_OnEnableInteractionMenus(hotspotFor, itemFor.get());
        }
    }
}

// The parameters are taken by value because the routine can outlive its caller: the shared pointer
// keeps the item alive, and the references are tested again after the wait.
Platform::Task<> PlayerMenus::SwapInteractionMenu(Platform::Ref<Menu> menu, Platform::Ref<Hotspot> hotspot,
                                                  std::shared_ptr<InvInstance> item) {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (!InvInstance::IsValid(item) && inventory) {
        item = inventory->HoverInstance();
    }
    if (!hotspot) {
        if (PlayerInteraction* interaction = KickStarter::playerInteraction()) {
            hotspot = interaction->GetActiveHotspot();
        }
    }
    if (!menu) {
        co_return;
    }
    // A valid item decides alone, and the hotspot is compared only without one. If the menu
    // already serves the same target, neither flag is set and it stays on while its buttons are
    // matched again.
    bool otherItem = InvInstance::IsValid(item) && menu->TargetInvInstance() != item;
    bool otherHotspot = !InvInstance::IsValid(item) && hotspot && menu->TargetHotspot() != hotspot.Get();
    if (otherItem || otherHotspot) {
        menu->TurnOff();
    }
    // Waits until no fade is running, so that the buttons do not change on a menu still fading
    // from its old target. The menu may be destroyed during the wait, hence the test in the loop
    // and the one after it.
    while (menu && menu->IsFading()) {
        co_await Platform::FixedStep();
    }
    if (!menu) {
        co_return;
    }
    if (PlayerInteraction* interaction = KickStarter::playerInteraction()) {
        interaction->ResetInteractionIndex();
    }
    // The menu's buttons become what the item or the hotspot offers; matching also makes it serve them.
    SettingsManager* settings = KickStarter::settingsManager();
    bool includeInventory = settings && settings->cycleInventoryCursors;
    if (InvInstance::IsValid(item)) {
        menu->MatchInteractions(item, includeInventory);
    } else {
        menu->MatchInteractions(hotspot.Get(), includeInventory);
    }
    if (menu) {
        menu->TurnOn();
    }
}

void PlayerMenus::CreateRecipe() {
    for (Menu* menu : AllMenus()) {
        for (const std::unique_ptr<MenuElement>& element : menu->elements) {
            if (auto* crafting = dynamic_cast<MenuCrafting*>(element.get())) {
                crafting->SetOutput();
            }
        }
    }
}

// This lasts only until the next update if a label is still showing: ApplyAppearRule then turns an
// unlocked OnHotspot menu on again outside cutscenes.
void PlayerMenus::DisableHotspotMenus() {
    for (const Platform::Ref<Menu>& menu : Snapshot()) {
        if (menu && menu->appearType == AppearType::OnHotspot) {
            menu->ForceOff();
        }
    }
}

} // namespace Tovel
