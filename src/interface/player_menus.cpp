/*
 * Builds the run-time menus as copies of the menu manager's definitions and keeps them in step
 * with scenes, cutscenes and the language. Defined menus and speech copies are owned here, while
 * custom menus are only referenced and may vanish between calls. Passes that leave the lists alone
 * walk the raw pointers of `AllMenus`; those in which a menu may be removed walk references from
 * `Snapshot` or `RefsTo` and test each one before use. A cross-fade spans several frames:
 * `CrossFade` records its two ends and `CheckCrossfade` completes it. The static lookups work on
 * the instance that `KickStarter` hands out.
 */
#include "interface/player_menus.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/menu_manager.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "interface/dialog.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_element.h"
#include "interface/menus/menu_inventory_box.h"
#include "platform/base/scratch.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "save/options.h"
#include "world/cameras/main_camera.h"

#include <algorithm>

namespace Tovel {

void PlayerMenus::Describe(Platform::Type<PlayerMenus>& type) {
    (void)type;
}
DEFINE_TYPE(PlayerMenus)

PlayerMenus::PlayerMenus() = default;
// Defined here, where `Menu` is a complete type: the header only declares it, and destroying the
// `unique_ptr<Menu>` lists needs its full definition.
PlayerMenus::~PlayerMenus() = default;

// Upgrades the definitions before they are copied, so that the run-time menus start from the
// upgraded data. Without a menu manager no menus are built.
void PlayerMenus::OnInitPersistentEngine() {
    if (MenuManager* manager = KickStarter::menuManager()) {
        manager->Upgrade();
        RebuildMenus(manager->menus);
    }
}

// Each subscription has its match in `OnDisable`; an event added to one must be added to the
// other, with the same method.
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

// Takes references to the menus before anything else runs, since creating the UI navigation or
// relinking one menu may remove another. The pause record is refreshed last, when each menu has
// settled into the new scene.
void PlayerMenus::OnInitialiseScene() {
    std::vector<Platform::Ref<Menu>> all;
    for (Menu* menu : AllMenus()) {
        all.emplace_back(menu);
    }
    CreateUINavigation();
    for (const Platform::Ref<Menu>& menu : all) {
        if (menu) {
            menu->AfterSceneChange();
        }
    }
    UpdatePauseMenusRecord();
}

// Only menus whose canvas lives in a scene can gain one from a sub-scene. The canvas is loaded
// before the menu is initialised, the same order as in `RebuildMenus`.
void PlayerMenus::OnAddSubScene(SubScene* subScene) {
    (void)subScene;
    for (const Platform::Ref<Menu>& menu : Snapshot()) {
        if (menu && menu->menuSource == MenuSource::CanvasInScene) {
            menu->LoadCanvasUI(true);
            menu->Initalise();
        }
    }
}

// Reacts to cutscenes alone; other states leave the menus as they are. Menus that are off are
// skipped.
void PlayerMenus::OnEnterGameState(GameState state) {
    if (state == GameState::Cutscene) {
        for (Menu* menu : AllMenus()) {
            if (!menu->IsOff()) {
                menu->UpdateInteractability();
            }
        }
    }
}

// Runs the same pass as on entry, so that interactability is worked out again at both ends of a
// cutscene.
void PlayerMenus::OnExitGameState(GameState state) {
    OnEnterGameState(state);
}

// Updates all labels of a menu before recalculating it once, so that the layout is made from the
// new text. `RebuildMenus` also calls this, to give freshly copied menus their labels in the
// current language.
void PlayerMenus::OnChangeLanguage(int language) {
    for (Menu* menu : AllMenus()) {
        for (const std::unique_ptr<MenuElement>& element : menu->elements) {
            element->UpdateLabel(language);
        }
        menu->Recalculate();
    }
}

// Clears the two lists that own their menus. `customMenus` holds references only, so nothing in it
// is freed here.
void PlayerMenus::OnDestroy() {
    menus.clear();
    dupSpeechMenus.clear();
}

// Makes sure that there is an event system for canvas menus. An existing one wins, then the
// manager's template, and a bare one is created only if some menu uses a canvas. Calling it again
// is harmless, because the first check finds the earlier result.
void PlayerMenus::CreateUINavigation() {
    if (Platform::EventSystem::Current()) {
        return;
    }
    MenuManager* manager = KickStarter::menuManager();
    if (manager && manager->uiNavigationTemplate) {
        Platform::SceneObject& copy = Platform::Instantiate(*manager->uiNavigationTemplate);
        // Gives the copy exactly the template's name, whatever name instantiation left on it.
        copy.name = manager->uiNavigationTemplate->name;
        return;
    }
    bool anyCanvas = false;
    for (Menu* menu : AllMenus()) {
        anyCanvas = anyCanvas || menu->IsCanvasUI();
    }
    if (anyCanvas) {
        Platform::SceneObject& made = Platform::SceneObject::Create("EventSystem");
        made.AddComponent<Platform::EventSystem>();
    }
}

// Order matters: old canvases go before the menus that know them, and each copy gets its canvas
// before it is laid out and initialised. Navigation, labels and a full recalculation follow once
// the list is complete, and listeners are told last, when they can look up any defined menu.
void PlayerMenus::RebuildMenus(const std::vector<std::unique_ptr<Menu>>& definitions) {
    for (const std::unique_ptr<Menu>& menu : menus) {
        // Only canvases instantiated from a template belong to the menu; one placed in the scene
        // is left there for the rebuilt menu to link to again.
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
        // Refers to the menu itself, not to its list entry, so it stays valid if the vector grows
        // while the menu initialises.
        Menu& added = *menus.emplace_back(std::move(menu));
        added.Initalise();
    }
    CreateUINavigation();
    OnChangeLanguage(Options::GetLanguage());
    RecalculateAll();
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnGenerateMenus();
    }
}

// Lists defined menus, then speech copies, then the custom menus that still exist. The pointers
// are borrowed: if the loop body can remove a menu, walk `Snapshot` instead.
std::vector<Menu*> PlayerMenus::AllMenus() const {
    std::vector<Menu*> all;
    all.reserve(menus.size() + dupSpeechMenus.size() + customMenus.size());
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

// The camera's rectangles are worked out before the first layout. Setting the camera rectangle
// afterwards can change the playable area, hence the second pass for menus not drawn on a canvas.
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
    int language = Options::GetLanguage();
    Platform::Scratch<Platform::Ref<Menu>> all;
    Snapshot(*all);
    for (const Platform::Ref<Menu>& menu : *all) {
        if (menu && menu->appearType == AppearType::WhileLoading) {
            // `IsEnabled` is read before the update runs, so a menu that this very update turns on
            // is not asked to refresh its elements until the next one.
            UpdateMenu(*menu, language, false, menu->IsEnabled());
        }
    }
}

std::vector<Platform::Ref<Menu>> PlayerMenus::Snapshot() const {
    std::vector<Platform::Ref<Menu>> all;
    Snapshot(all);
    return all;
}

// With defined menus A and B, speech copy S and custom menus C and D, the normal order is A, B, S,
// C, D and `topFirst` gives D, C, S, B, A. The `topFirst` list keeps references to custom menus
// that are gone, so callers must test every entry.
void PlayerMenus::Snapshot(std::vector<Platform::Ref<Menu>>& into, bool topFirst) const {
    into.clear();
    if (topFirst) {
        for (auto it = customMenus.rbegin(); it != customMenus.rend(); ++it) {
            into.push_back(*it);
        }
        for (auto it = dupSpeechMenus.rbegin(); it != dupSpeechMenus.rend(); ++it) {
            into.emplace_back(it->get());
        }
        for (auto it = menus.rbegin(); it != menus.rend(); ++it) {
            into.emplace_back(it->get());
        }
        return;
    }
    for (const std::unique_ptr<Menu>& menu : menus) {
        into.emplace_back(menu.get());
    }
    for (const std::unique_ptr<Menu>& menu : dupSpeechMenus) {
        into.emplace_back(menu.get());
    }
    for (const Platform::Ref<Menu>& menu : customMenus) {
        if (menu) {
            into.push_back(menu);
        }
    }
}

std::vector<Platform::Ref<Menu>> PlayerMenus::RefsTo(const std::vector<std::unique_ptr<Menu>>& menus) {
    std::vector<Platform::Ref<Menu>> refs;
    refs.reserve(menus.size());
    for (const std::unique_ptr<Menu>& menu : menus) {
        refs.emplace_back(menu.get());
    }
    return refs;
}

Platform::Vector2 PlayerMenus::Pointer() const {
    PlayerInput* input = KickStarter::playerInput();
    return input ? input->GetMousePosition() : Platform::Vector2();
}

void PlayerMenus::DiableUIInNextFrame(Menu* menu) {
    if (!menu) {
        return;
    }
    // While this object is inactive the canvas is disabled at once, without starting a routine.
    if (!Owner().ActiveInHierarchy()) {
        menu->DisableUI();
        return;
    }
    StartRoutine(DisableUIRoutine(menu));
}

// Takes a reference rather than a pointer because the menu may be destroyed during the frame's
// wait. It also checks `IsOff` again, since a menu turned back on in that frame must keep its
// canvas.
Platform::Task<> PlayerMenus::DisableUIRoutine(Platform::Ref<Menu> menu) {
    co_await Platform::NextFrame();
    if (menu && menu->IsOff()) {
        menu->DisableUI();
    }
}

void PlayerMenus::RefreshDialogueOptions() {
    for (const Platform::Ref<Menu>& menu : Snapshot()) {
        if (menu) {
            menu->RefreshDialogueOptions();
        }
    }
}

bool PlayerMenus::ArePauseMenusOn(const Menu* excluding) {
    // The record is only as fresh as the last `UpdatePauseMenusRecord`. It also counts blocking
    // menus that are fading, while the scan below asks for enabled ones, so the two can differ
    // during a fade.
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
    for (const std::unique_ptr<Menu>& menu : menus) {
        if (menu->IsCanvasUI() && menu->RuntimeCanvas()) {
            menu->ClearParent();
        }
    }
}

// Covers defined and custom menus, not speech copies. References are used because recalculating
// one menu may remove another.
void PlayerMenus::ResetInventoryBoxes() {
    std::vector<Platform::Ref<Menu>> boxed = RefsTo(menus);
    for (const Platform::Ref<Menu>& menu : customMenus) {
        boxed.push_back(menu);
    }
    for (const Platform::Ref<Menu>& menu : boxed) {
        if (!menu) {
            continue;
        }
        // One box is enough: the menu is recalculated once, however many boxes it holds.
        bool hasBox = std::any_of(menu->elements.begin(), menu->elements.end(),
                                  [](const std::unique_ptr<MenuElement>& element) {
                                      return dynamic_cast<MenuInventoryBox*>(element.get()) != nullptr;
                                  });
        if (hasBox) {
            menu->Recalculate();
        }
    }
}

// Unlike `ResetInventoryBoxes`, this touches the defined menus only, and resets the offset of each
// box without recalculating.
void PlayerMenus::ResetInventoryBoxOffsets() {
    for (const std::unique_ptr<Menu>& menu : menus) {
        for (const std::unique_ptr<MenuElement>& element : menu->elements) {
            if (auto* box = dynamic_cast<MenuInventoryBox*>(element.get())) {
                box->ResetOffset();
            }
        }
    }
}

void PlayerMenus::PreScreenshotBackup() {
    for (const Platform::Ref<Menu>& menu : Snapshot()) {
        if (menu) {
            menu->PreScreenshotBackup();
        }
    }
}

void PlayerMenus::PostScreenshotBackup() {
    for (const Platform::Ref<Menu>& menu : Snapshot()) {
        if (menu) {
            menu->PostScreenshotBackup();
        }
    }
}

void PlayerMenus::MakeUIInteractive() {
    for (const Platform::Ref<Menu>& menu : Snapshot()) {
        if (menu && !menu->IsOff()) {
            menu->UpdateInteractability();
        }
    }
}

void PlayerMenus::MakeUINonInteractive() {
    MakeUIInteractive();
}

void PlayerMenus::ForceOffAllMenus(bool onlyPausing) {
    // A custom menu that deletes its canvas unregisters itself while this walks: walk a snapshot.
    for (const Platform::Ref<Menu>& menu : Snapshot()) {
        // The state is read as the walk reaches each menu, so one that an earlier `ForceOff`
        // already turned off is passed over.
        if (menu && menu->IsEnabled() && (!onlyPausing || menu->IsBlocking())) {
            menu->ForceOff(true);
        }
    }
}

// Nothing changes if the target is null, locked or already enabled, and a cross-fade already
// waiting stays in place. Otherwise the defined menus are closed; speech copies and custom menus
// are left alone.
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
    std::vector<Platform::Ref<Menu>> defined = RefsTo(menus);
    for (const Platform::Ref<Menu>& menu : defined) {
        if (!menu || menu.Get() == menuTo) {
            continue;
        }
        // Menus that fail this test go off immediately, so the target need not wait for them.
        bool fadesOut =
            menu->IsVisible() && menu->appearType != AppearType::OnHotspot && menu->HasTransition();
        if (!fadesOut) {
            menu->ForceOff();
            continue;
        }
        // A conversation's menu stays on while the conversation runs. It is not recorded in
        // `crossFadeFrom` either, or the target would wait for a fade that never starts.
        if (menu->appearType == AppearType::DuringConversation && inConversation) {
            TovelDebug::LogWarning("Cannot turn off Menu '" + menu->title +
                                   "' as a Conversation is currently active.");
            continue;
        }
        menu->TurnOff(true);
        // Each fading menu overwrites the one before, so the last in list order is the one waited
        // for. If A and B fade and C has no transition, C goes off at once and the target waits
        // for B.
        crossFadeFrom = menu.Get();
    }
    // With nothing fading, no later call would complete the cross-fade, so the target is turned on
    // here.
    if (crossFadeFrom) {
        crossFadeTo = menuTo;
    } else {
        menuTo->TurnOn(true);
    }
}

// Ignores every menu except the recorded source, and does nothing when no target is waiting.
void PlayerMenus::CheckCrossfade(Menu* menu) {
    if (!menu || menu != crossFadeFrom.Get() || !crossFadeTo) {
        return;
    }
    // Both ends are cleared before any menu is switched, so a nested call from `ForceOff` or
    // `TurnOn` finds no cross-fade pending and returns. The local reference keeps hold of the
    // target meanwhile.
    Platform::Ref<Menu> target = crossFadeTo;
    crossFadeTo = nullptr;
    crossFadeFrom = nullptr;
    menu->ForceOff();
    target->TurnOn(true);
}

// Resolves the element by name and hands on to the other overload, which ignores a null element.
// Only the element's tokens are converted here, as `GetMenuWithName` converts the menu's.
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
    // Calls `DeliverClick` directly, passing by the press and release rules of `CheckClick`.
    DeliverClick(*menu, *element, slot, MouseState::SingleClick);
}

void PlayerMenus::RegisterCustomMenu(Menu* menu, bool deleteWhenTurnOff) {
    if (!menu) {
        return;
    }
    // The duplicate test comes before any change, since registering a menu twice would rewrite its
    // ID a second time.
    for (const Platform::Ref<Menu>& existing : customMenus) {
        if (existing.Get() == menu) {
            TovelDebug::LogWarning("Already registed custom menu '" + menu->title + "'");
            return;
        }
    }
    menu->deleteUIWhenTurnOff = deleteWhenTurnOff;
    int index = static_cast<int>(customMenus.size());
    // Builds the new ID from the number of entries already listed and the menu's own ID. With two
    // entries present and an ID of 7, it becomes -(2 * 100 + 7) = -207.
    menu->id = -(index * 100 + menu->id);
    customMenus.emplace_back(menu);
    TovelDebug::Log("Registered custom menu '" + menu->title + "'");
}

// Drops the reference only: the menu is not destroyed, and it keeps the ID and the delete flag
// that registration gave it.
void PlayerMenus::UnregisterCustomMenu(Menu* menu) {
    if (!menu) {
        return;
    }
    auto found = std::find_if(customMenus.begin(), customMenus.end(),
                              [menu](const Platform::Ref<Menu>& existing) { return existing.Get() == menu; });
    if (found == customMenus.end()) {
        TovelDebug::LogWarning("Custom menu '" + menu->title + "' is not registered.");
        return;
    }
    customMenus.erase(found);
    TovelDebug::Log("Unregistered custom menu '" + menu->title + "'");
}

std::vector<Menu*> PlayerMenus::GetRegisteredCustomMenus() const {
    std::vector<Menu*> found;
    for (const Platform::Ref<Menu>& menu : customMenus) {
        if (menu) {
            found.push_back(menu.Get());
        }
    }
    return found;
}

// Destroys the canvas objects of the custom menus, not the menus themselves, which are owned
// elsewhere. Entries whose menu is gone are simply dropped.
void PlayerMenus::DestroyCustomMenus() {
    while (!customMenus.empty()) {
        if (Menu* menu = customMenus.front().Get()) {
            if (Platform::Canvas* canvas = menu->RuntimeCanvas()) {
                canvas->Owner().Destroy();
            }
        }
        customMenus.erase(customMenus.begin());
    }
}

PlayerMenus* PlayerMenus::BuiltMenus(const char* tooEarly) {
    PlayerMenus* self = KickStarter::playerMenus();
    MenuManager* manager = KickStarter::menuManager();
    // An empty list is an error only if the manager does define menus. A project with none gets
    // the instance back, and its lookups just find nothing.
    if (self && self->menus.empty() && manager && !manager->menus.empty()) {
        TovelDebug::LogError(tooEarly);
        return nullptr;
    }
    return self;
}

// The returned pointers are borrowed. `RebuildMenus` destroys the defined menus, so callers should
// not keep them across a rebuild.
std::vector<Menu*> PlayerMenus::GetMenus(bool includeDuplicatesAndCustom) {
    PlayerMenus* self = BuiltMenus("A script is calling 'PlayerMenus.GetMenus ()' before the Menus have been "
                                   "initialised - if this is a custom script, consider adjusting it's Script "
                                   "Execution Order.");
    if (!self) {
        return {};
    }
    if (includeDuplicatesAndCustom) {
        return self->AllMenus();
    }
    std::vector<Menu*> defined;
    defined.reserve(self->menus.size());
    for (const std::unique_ptr<Menu>& menu : self->menus) {
        defined.push_back(menu.get());
    }
    return defined;
}

// Converts tokens in the wanted name, then compares whole titles; the first match wins. Speech
// copies and custom menus are not searched.
Menu* PlayerMenus::GetMenuWithName(const std::string& menuName) {
    PlayerMenus* self = BuiltMenus("A custom script is calling 'PlayerMenus.GetMenuWithName ()' before the "
                                   "Menus have been initialised - consider adjusting your script's Script "
                                   "Execution Order.");
    if (!self) {
        return nullptr;
    }
    std::string wanted = VundGame::ConvertTokens(menuName);
    for (const std::unique_ptr<Menu>& menu : self->menus) {
        if (menu->title == wanted) {
            return menu.get();
        }
    }
    TovelDebug::LogWarning("Couldn't find menu with the name '" + wanted + "'");
    return nullptr;
}

MenuElement* PlayerMenus::GetElementWithName(const std::string& menuName, const std::string& elementName) {
    PlayerMenus* self =
        BuiltMenus("A custom script is calling 'PlayerMenus.GetElementWithName ()' before "
                   "the Menus have been initialised - consider adjusting your script's Script "
                   "Execution Order.");
    if (!self) {
        return nullptr;
    }
    std::string wantedMenu = VundGame::ConvertTokens(menuName);
    std::string wantedElement = VundGame::ConvertTokens(elementName);
    for (const std::unique_ptr<Menu>& menu : self->menus) {
        if (menu->title != wantedMenu) {
            continue;
        }
        // A menu with the right title but no such element does not end the search, so a later menu
        // of the same title can still supply it.
        if (MenuElement* element = menu->GetElementWithName(wantedElement)) {
            return element;
        }
    }
    TovelDebug::LogWarning("Couldn't find menu element '" + wantedElement + "' in a menu named '" +
                           wantedMenu + "'");
    return nullptr;
}

// Searches speech copies, then defined menus, then custom ones. Called before the menus are built,
// it returns null without logging an error, as does `GetMenuWithElement`.
Menu* PlayerMenus::GetMenuWithCanvas(const Platform::Canvas* canvas) {
    PlayerMenus* self = KickStarter::playerMenus();
    if (!self || !canvas) {
        return nullptr;
    }
    for (const std::unique_ptr<Menu>& menu : self->dupSpeechMenus) {
        if (menu->RuntimeCanvas() == canvas) {
            return menu.get();
        }
    }
    for (const std::unique_ptr<Menu>& menu : self->menus) {
        if (menu->RuntimeCanvas() == canvas) {
            return menu.get();
        }
    }
    for (const Platform::Ref<Menu>& menu : self->customMenus) {
        if (menu && menu->RuntimeCanvas() == canvas) {
            return menu.Get();
        }
    }
    return nullptr;
}

Menu* PlayerMenus::GetMenuWithElement(const MenuElement* element) {
    PlayerMenus* self = KickStarter::playerMenus();
    if (!self || !element) {
        return nullptr;
    }
    for (Menu* menu : self->AllMenus()) {
        for (const std::unique_ptr<MenuElement>& owned : menu->elements) {
            // Compares addresses, not titles, so elements of the same name in a menu and its
            // speech copies are told apart.
            if (owned.get() == element) {
                return menu;
            }
        }
    }
    return nullptr;
}

} // namespace Tovel
