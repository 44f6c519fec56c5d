#include "interface/player_menus.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/menu_manager.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_element.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "save/options.h"
#include "world/cameras/main_camera.h"

#include <algorithm>

namespace Tovel {

void PlayerMenus::Describe(Platform::Type<PlayerMenus>& type) {
    (void)type;
}
DEFINE_TYPE(PlayerMenus)

PlayerMenus::PlayerMenus() = default;
PlayerMenus::~PlayerMenus() = default;

void PlayerMenus::OnInitPersistentEngine() {
    if (MenuManager* manager = KickStarter::menuManager()) {
        RebuildMenus(manager->menus);
    }
}

void PlayerMenus::OnEnable() {
    EventManager::OnInitialiseScene->Subscribe(this, &PlayerMenus::OnInitialiseScene);
    EventManager::OnAddSubScene->Subscribe(this, &PlayerMenus::OnAddSubScene);
    EventManager::OnEnterGameState->Subscribe(this, &PlayerMenus::OnEnterGameState);
    EventManager::OnExitGameState->Subscribe(this, &PlayerMenus::OnExitGameState);
    EventManager::OnChangeLanguage->Subscribe(this, &PlayerMenus::OnChangeLanguage);
}

void PlayerMenus::OnDisable() {
    EventManager::OnInitialiseScene->Unsubscribe(this, &PlayerMenus::OnInitialiseScene);
    EventManager::OnAddSubScene->Unsubscribe(this, &PlayerMenus::OnAddSubScene);
    EventManager::OnEnterGameState->Unsubscribe(this, &PlayerMenus::OnEnterGameState);
    EventManager::OnExitGameState->Unsubscribe(this, &PlayerMenus::OnExitGameState);
    EventManager::OnChangeLanguage->Unsubscribe(this, &PlayerMenus::OnChangeLanguage);
}

void PlayerMenus::OnInitialiseScene() {
    std::vector<Platform::Ref<Menu>> all;
    for (Menu* menu : AllMenus()) {
        all.emplace_back(menu);
    }
    for (const Platform::Ref<Menu>& menu : all) {
        if (menu) {
            menu->AfterSceneChange();
        }
    }
    UpdatePauseMenusRecord();
}

void PlayerMenus::OnAddSubScene(SubScene* subScene) {
    (void)subScene;
    OnInitialiseScene();
}

void PlayerMenus::OnEnterGameState(GameState state) {
    if (state == GameState::Cutscene) {
        for (Menu* menu : AllMenus()) {
            if (!menu->IsOff()) {
                menu->UpdateInteractability();
            }
        }
    }
}

void PlayerMenus::OnExitGameState(GameState state) {
    OnEnterGameState(state);
}

void PlayerMenus::OnChangeLanguage(int language) {
    for (Menu* menu : AllMenus()) {
        for (const std::unique_ptr<MenuElement>& element : menu->elements) {
            element->UpdateLabel(language);
        }
        menu->Recalculate();
    }
}

void PlayerMenus::OnDestroy() {
    menus.clear();
    dupSpeechMenus.clear();
}

void PlayerMenus::RebuildMenus(const std::vector<std::unique_ptr<Menu>>& definitions) {
    for (const std::unique_ptr<Menu>& menu : menus) {
        if (menu->menuSource == MenuSource::CanvasTemplate && menu->RuntimeCanvas()) {
            menu->RuntimeCanvas()->Owner().Destroy();
        }
    }
    menus.clear();
    for (const std::unique_ptr<Menu>& definition : definitions) {
        auto menu = std::make_unique<Menu>();
        menu->Copy(*definition, false, false);
        if (menu->menuSource == MenuSource::CanvasInScene) {
            menu->LoadCanvasUI(false);
        } else if (menu->menuSource == MenuSource::CanvasTemplate &&
                   menu->appearType == AppearType::MouseOver) {
            menu->LoadCanvasUI(true);
        }
        menu->Recalculate();
        Menu& added = *menus.emplace_back(std::move(menu));
        added.Initalise();
    }
    OnChangeLanguage(Options::GetLanguage());
    RecalculateAll();
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnGenerateMenus();
    }
}

std::vector<Menu*> PlayerMenus::AllMenus() const {
    std::vector<Menu*> all;
    for (const std::unique_ptr<Menu>& menu : menus) {
        all.push_back(menu.get());
    }
    for (const std::unique_ptr<Menu>& menu : dupSpeechMenus) {
        all.push_back(menu.get());
    }
    for (const Platform::Ref<Menu>& menu : customMenus) {
        if (menu) {
            all.push_back(menu.Get());
        }
    }
    return all;
}

void PlayerMenus::RecalculateAll() {
    if (MainCamera* camera = KickStarter::mainCamera()) {
        camera->RecalculateRects();
    }
    for (Menu* menu : AllMenus()) {
        menu->Recalculate();
    }
    if (MainCamera* camera = KickStarter::mainCamera()) {
        camera->SetCameraRect();
        // Framework-drawn menus lay out against the playable area, which the camera rectangle sets.
        for (Menu* menu : AllMenus()) {
            if (!menu->IsCanvasUI()) {
                menu->Recalculate();
            }
        }
    }
}

void PlayerMenus::UpdateLoadingMenus() {
    for (const std::unique_ptr<Menu>& menu : menus) {
        if (menu->appearType == AppearType::WhileLoading) {
            UpdateMenu(*menu, menu->IsEnabled());
        }
    }
}

void PlayerMenus::CheckForInput() {
    // TODO(PlayerMenus): clicks and keys on framework-drawn menus; canvas menus take theirs from the UI.
}

void PlayerMenus::UpdateAllMenus() {
    // Action lists and listeners run inside these calls and may add or remove menus: walk copies, and
    // skip any menu that has gone since.
    foundMouseOverMenu = false;
    std::vector<Platform::Ref<Menu>> defined;
    for (const std::unique_ptr<Menu>& menu : menus) {
        defined.emplace_back(menu.get());
    }
    for (const Platform::Ref<Menu>& menu : defined) {
        if (menu) {
            UpdateMenu(*menu, menu->IsEnabled());
        }
    }
    std::vector<Platform::Ref<Menu>> custom = customMenus;
    for (const Platform::Ref<Menu>& menu : custom) {
        if (menu) {
            UpdateMenu(*menu, menu->IsEnabled());
        }
    }
    std::erase_if(customMenus, [](const Platform::Ref<Menu>& menu) { return !menu; });
    isMouseOverMenu = foundMouseOverMenu;
}

void PlayerMenus::UpdateMenu(Menu& menu, bool updateElements) {
    // TODO(PlayerMenus): positioning, and pointer-over for the framework-drawn menus.
    menu.HandleTransition();
    ApplyAppearRule(menu);
    PlayerInput* input = KickStarter::playerInput();
    // TODO(PlayerMenus): the pointer-over test as each appear type has it (Manual only while visible).
    if (input && menu.IsEnabled() && !menu.ignoreMouseClicks &&
        menu.IsPointInside(input->GetMousePosition())) {
        foundMouseOverMenu = true;
    }
    if (updateElements) {
        UpdateElements(menu, Options::GetLanguage());
    }
}

void PlayerMenus::UpdateElements(Menu& menu, int languageNumber) {
    if (!menu.IsCanvasUI() || !menu.IsEnabled()) {
        // TODO(PlayerMenus): framework-drawn menus refresh their hover states here.
        return;
    }
    // An element's refresh may run listeners that change the menu: walk a copy of the visible list.
    std::vector<Platform::Ref<MenuElement>> visible = menu.VisibleElements();
    for (const Platform::Ref<MenuElement>& element : visible) {
        if (!element) {
            continue;
        }
        for (int slot = 0; slot < element->GetNumSlots(); slot++) {
            element->PreDisplay(slot, languageNumber, false);
        }
    }
}

void PlayerMenus::ApplyAppearRule(Menu& menu) {
    StateHandler* state = KickStarter::stateHandler();
    if (!state) {
        return;
    }
    GameState gameState = state->gameState();
    bool paused = gameState == GameState::Paused;
    switch (menu.appearType) {
    case AppearType::DuringGameplay:
        if (state->IsInGameplay() && !menu.isLocked) {
            menu.TurnOn();
        } else if (paused || gameState == GameState::DialogOptions) {
            menu.TurnOff();
        } else if (menu.IsOn() && state->IsInCutscene()) {
            menu.TurnOff();
        }
        break;
    case AppearType::ExceptWhenPaused:
        if (!paused && !menu.isLocked) {
            menu.TurnOn();
        } else if (paused) {
            menu.TurnOff();
        }
        break;
    case AppearType::DuringCutscene:
        if (gameState == GameState::Cutscene && !menu.isLocked) {
            menu.TurnOn();
        } else if (paused || menu.IsOn()) {
            menu.TurnOff();
        }
        break;
    case AppearType::DuringGameplayAndConversations:
        if (!menu.isLocked && (gameState == GameState::Normal || gameState == GameState::DialogOptions)) {
            menu.TurnOn();
        } else if (paused) {
            menu.TurnOff();
        }
        break;
    case AppearType::DuringConversation:
        if (gameState == GameState::DialogOptions) {
            menu.TurnOn();
        } else if (paused) {
            menu.ForceOff();
        } else {
            menu.TurnOff();
        }
        break;
    default:
        // TODO(PlayerMenus): the pointer, key, hotspot, speech, container, loading, inventory and document
        // rules.
        break;
    }
}

void PlayerMenus::DrawLoadingMenus() {
    // TODO(PlayerMenus): draw the framework-drawn WhileLoading menus.
}

void PlayerMenus::DrawMenus() {
    // TODO(PlayerMenus): draw the framework-drawn menus that are enabled, and nothing for any other.
}

bool PlayerMenus::ArePauseMenusOn(const Menu* excluding) {
    if (!excluding) {
        return areAnyPauseMenusOn;
    }
    for (Menu* menu : AllMenus()) {
        if (menu != excluding && menu->IsEnabled() && menu->IsBlocking()) {
            return true;
        }
    }
    return false;
}

void PlayerMenus::UpdatePauseMenusRecord() {
    areAnyPauseMenusOn = false;
    for (Menu* menu : AllMenus()) {
        if (menu->IsBlocking() && (menu->IsEnabled() || menu->IsFading())) {
            areAnyPauseMenusOn = true;
        }
    }
}

void PlayerMenus::ShowEnabledOnStartMenus() {
    for (const std::unique_ptr<Menu>& menu : menus) {
        menu->EnableOnStart();
    }
}

void PlayerMenus::ClearParents() {
    // TODO(Menu): detach canvases from the "_UI" holder, keeping their world positions.
}

void PlayerMenus::ResetInventoryBoxes() {
    // TODO(MenuInventoryBox): recalculate every menu that holds an inventory box.
}

void PlayerMenus::ResetInventoryBoxOffsets() {
    // TODO(MenuInventoryBox): reset the scroll offset of every inventory box of the defined menus.
}

void PlayerMenus::ForceOffAllMenus(bool onlyPausing) {
    std::vector<Platform::Ref<Menu>> all;
    for (Menu* menu : AllMenus()) {
        all.emplace_back(menu);
    }
    for (const Platform::Ref<Menu>& menu : all) {
        if (menu && menu->IsEnabled() && (!onlyPausing || menu->IsBlocking())) {
            menu->ForceOff(true);
        }
    }
}

void PlayerMenus::CrossFade(Menu* menuTo) {
    if (!menuTo) {
        return;
    }
    if (menuTo->isLocked) {
        TovelDebug::Log("Cannot crossfade to menu " + menuTo->title + " as it is locked.");
        return;
    }
    if (menuTo->IsEnabled()) {
        return;
    }
    crossFadeFrom = nullptr;
    PlayerInput* input = KickStarter::playerInput();
    bool inConversation = input && input->IsInConversation(false);
    std::vector<Platform::Ref<Menu>> defined;
    for (const std::unique_ptr<Menu>& menu : menus) {
        defined.emplace_back(menu.get());
    }
    for (const Platform::Ref<Menu>& menu : defined) {
        if (!menu || menu.Get() == menuTo) {
            continue;
        }
        if (!menu->IsVisible()) {
            menu->ForceOff();
        } else if (menu->appearType != AppearType::OnHotspot && menu->HasTransition()) {
            if (menu->appearType == AppearType::DuringConversation && inConversation) {
                TovelDebug::LogWarning("Cannot turn off Menu '" + menu->title +
                                       "' as a Conversation is currently active.");
                continue;
            }
            menu->TurnOff(true);
            crossFadeFrom = menu.Get();
        } else {
            menu->ForceOff();
        }
    }
    if (crossFadeFrom) {
        crossFadeTo = menuTo;
    } else {
        menuTo->TurnOn(true);
    }
}

void PlayerMenus::CheckCrossfade(Menu* menu) {
    if (!menu || menu != crossFadeFrom.Get() || !crossFadeTo) {
        return;
    }
    Platform::Ref<Menu> target = crossFadeTo;
    crossFadeTo = nullptr;
    crossFadeFrom = nullptr;
    menu->ForceOff();
    target->TurnOn(true);
}

void PlayerMenus::SimulateClick(const std::string& menuName, const std::string& elementName, int slot) {
    Menu* menu = GetMenuWithName(menuName);
    SimulateClick(menuName, menu ? menu->GetElementWithName(VundGame::ConvertTokens(elementName)) : nullptr,
                  slot);
}

void PlayerMenus::SimulateClick(const std::string& menuName, MenuElement* element, int slot) {
    Menu* menu = GetMenuWithName(menuName);
    if (!menu || !element) {
        return;
    }
    // TODO(PlayerMenus): route through CheckClick once it exists, bypassing its release-only filter.
    element->ProcessClick(menu, slot, MouseState::SingleClick);
}

void PlayerMenus::RegisterCustomMenu(Menu* menu, bool deleteWhenTurnOff) {
    if (!menu) {
        return;
    }
    menu->deleteUIWhenTurnOff = deleteWhenTurnOff;
    for (const Platform::Ref<Menu>& existing : customMenus) {
        if (existing.Get() == menu) {
            return;
        }
    }
    customMenus.emplace_back(menu);
}

void PlayerMenus::UnregisterCustomMenu(Menu* menu) {
    std::erase_if(customMenus,
                  [menu](const Platform::Ref<Menu>& existing) { return existing.Get() == menu; });
}

std::vector<Menu*> PlayerMenus::GetMenus(bool includeDuplicatesAndCustom) {
    PlayerMenus* self = KickStarter::playerMenus();
    if (!self) {
        return {};
    }
    if (includeDuplicatesAndCustom) {
        return self->AllMenus();
    }
    std::vector<Menu*> defined;
    for (const std::unique_ptr<Menu>& menu : self->menus) {
        defined.push_back(menu.get());
    }
    return defined;
}

Menu* PlayerMenus::GetMenuWithName(const std::string& menuName) {
    PlayerMenus* self = KickStarter::playerMenus();
    if (!self) {
        return nullptr;
    }
    std::string wanted = VundGame::ConvertTokens(menuName);
    for (const std::unique_ptr<Menu>& menu : self->menus) {
        if (menu->title == wanted) {
            return menu.get();
        }
    }
    return nullptr;
}

MenuElement* PlayerMenus::GetElementWithName(const std::string& menuName, const std::string& elementName) {
    PlayerMenus* self = KickStarter::playerMenus();
    if (!self) {
        return nullptr;
    }
    std::string wantedMenu = VundGame::ConvertTokens(menuName);
    std::string wantedElement = VundGame::ConvertTokens(elementName);
    for (const std::unique_ptr<Menu>& menu : self->menus) {
        if (menu->title != wantedMenu) {
            continue;
        }
        if (MenuElement* element = menu->GetElementWithName(wantedElement)) {
            return element;
        }
    }
    return nullptr;
}

void PlayerMenus::DeselectInputBox(MenuElement*) {
    // TODO(PlayerMenus): forget the selected input box when it is this element.
}

void PlayerMenus::FindFirstSelectedElement(Menu*) {
    // TODO(PlayerMenus): select the first selectable element of the menus on, for keyboard navigation.
}

void PlayerMenus::RefreshDialogueOptions() {
    // TODO(PlayerMenus): Menu.RefreshDialogueOptions on every menu; until then every menu is recalculated.
    RecalculateAll();
}

} // namespace Tovel
