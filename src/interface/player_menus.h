#pragma once
/// The run-time menus, built from the menu definitions, and their input and drawing. Every frame it
/// applies each menu's rule for when it shows and advances its transition; scripts and the game find
/// menus and elements here by their exact titles.

#include "platform/base/math.h"
#include "platform/gui/gui.h"
#include "platform/scene/component.h"
#include "platform/scene/routine.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class Canvas;
class SceneObject;
} // namespace Platform

namespace Tovel {

class Action;
class Hotspot;
struct InvInstance;
class InvItem;

class Menu;
class MenuElement;
class MenuCrafting;
class MenuInput;
class MenuInventoryBox;
class Speech;
class SubScene;
struct MainData;
enum class GameState : int;
enum class MouseState : int;
enum class SpeechMenuLimit : int;

class PlayerMenus : public Platform::Component {
    DESCRIBED(PlayerMenus, Platform::Component)

public:
    PlayerMenus();
    ~PlayerMenus() override;

    /// Engine-start initialisation, run by the state handler.
    void OnInitPersistentEngine();
    /// Replaces the run-time menus by copies of `definitions`, which are never written to.
    void RebuildMenus(const std::vector<std::unique_ptr<Menu>>& definitions);
    void RecalculateAll();
    void UpdateLoadingMenus();
    void CheckForInput();
    void UpdateAllMenus();
    void DrawLoadingMenus();
    void DrawMenus();
    /// With `excluding`, scans for an enabled blocking menu other than it; else the cached record.
    bool ArePauseMenusOn(const Menu* excluding);
    void UpdatePauseMenusRecord();
    void ShowEnabledOnStartMenus();
    void ClearParents();
    /// Recalculates every menu that holds an inventory box, after the inventory or documents changed.
    void ResetInventoryBoxes();
    void ResetInventoryBoxOffsets();
    void ForceOffAllMenus(bool onlyPausing = false);
    /// Whether the pointer was over a clickable menu in the last update, so that a tap there is not also
    /// a tap on the scene below.
    bool IsMouseOverMenu() const { return isMouseOverMenu; }
    /// Whether `point`, in screen pixels, lies on a menu that could take the pointer in the last update: a
    /// finger that has just gone down is tested where it lands, not where the pointer was then.
    bool IsPointOverMenu(Platform::Vector2 point) const;
    bool IsMouseOverInventory() const { return isMouseOverInventory; }
    bool IsMouseOverInteractionMenu() const { return isMouseOverInteractionMenu; }
    bool IsInteractionMenuOn() const { return interactionMenuIsOn; }
    bool IsPausingInteractionMenuOn() const { return interactionMenuIsOn && interactionMenuPauses; }
    bool IsCyclingInteractionMenu() const;
    /// Whether some interaction menu is enabled and not fading out.
    bool AreInteractionMenusOn() const;
    bool CanKeyboardControl() const { return canKeyboardControl; }
    /// The hovered element's label for the hotspot label, else the interaction's own.
    std::string GetHotspotLabel() const;
    float PauseTextureAlpha() const { return pauseAlpha; }
    /// Fades out whatever is visible, then turns `menuTo` on once the last fade has finished.
    void CrossFade(Menu* menuTo);
    /// Called when a menu has finished fading out: turns on a cross-fade's waiting target.
    void CheckCrossfade(Menu* menu);

    /// Clicks a slot as the player would; delivered whatever the click state, so that it also works when
    /// menus react on release.
    void SimulateClick(const std::string& menuName, const std::string& elementName, int slot);
    void SimulateClick(const std::string& menuName, MenuElement* element, int slot);
    /// Delivers one click to one slot, reacting on release where the input asks for it.
    void CheckClick(Menu* menu, MenuElement* element, int slot, MouseState mouseState);
    bool CheckContinuousClick(Menu* menu, MenuElement* element, int slot, MouseState mouseState);
    /// Whether a slot responds now: under the pointer, or selected by keys or controller.
    bool SlotIsInteractive(const Menu& menu, int elementIndex, int slotIndex, GameState gameState) const;
    bool CanElementBeDroppedOnto(const MenuElement& element) const;
    int GetElementOverCursorID() const { return elementOverCursorID; }

    void RegisterCustomMenu(Menu* menu, bool deleteWhenTurnOff);
    void UnregisterCustomMenu(Menu* menu);
    std::vector<Menu*> GetRegisteredCustomMenus() const;
    void DestroyCustomMenus();

    // Subtitle menus, one copy per line where a menu asks for it.
    void AssignSpeechToMenu(const std::shared_ptr<Speech>& speech);
    void RemoveSpeechFromMenu(const std::shared_ptr<Speech>& speech);
    std::vector<Menu*> GetMenusAssignedToSpeech(const std::shared_ptr<Speech>& speech) const;
    void ForceOffSubtitles(SpeechMenuLimit limit);

    // Interaction menus.
    void EnableInteractionMenus(Hotspot* hotspotFor);
    void EnableInteractionMenus(const std::shared_ptr<InvInstance>& itemFor);
    void CloseInteractionMenus();
    void SetInteractionMenus(bool turnOn, Hotspot* hotspotFor, const std::shared_ptr<InvInstance>& itemFor);
    void DisableHotspotMenus();
    /// Every crafting element shows what its ingredients make now.
    void CreateRecipe();
    void RefreshDialogueOptions();

    // Text boxes and UI navigation.
    virtual void SelectInputBox(MenuInput* input);
    virtual void DeselectInputBox();
    void DeselectInputBox(MenuElement* element);
    void OnTurnOffMenu(Menu* menu);
    MenuInput* SelectedInputBox() const;
    /// Gives the UI navigation's selection to the first enabled menu that names an object to select.
    void FindFirstSelectedElement(Menu* menuToIgnore);
    /// Clears the selection, then selects `object` a frame later.
    void SelectUIElement(Platform::SceneObject* object);
    bool IsUINavigationSelectingObject(const Platform::SceneObject* object) const;
    void MakeUIInteractive();
    void MakeUINonInteractive();

    /// Positions a menu for the pointer, its hotspot or its speaker; only enabled menus unless forced.
    void UpdateMenuPosition(Menu& menu, bool force);
    /// Where an OnHotspot menu goes, in screen pixels from the bottom left: its hotspot's icon, or over a
    /// menu the slot showing its item; false to leave it where it is.
    bool OnHotspotPoint(const Menu& menu, Platform::Vector2& point) const;
    /// Disables the menu's canvas a frame later, if it is off by then.
    void DiableUIInNextFrame(Menu* menu);
    void PreScreenshotBackup();
    void PostScreenshotBackup();

    // Saving.
    void SetManualSaveLock(bool state) { lockSave = state; }
    bool IsManualSaveLocked() const { return lockSave; }
    /// Why saving is refused now, if it is; `actionToIgnore` is the save action asking.
    bool IsSavingLocked(const Action* actionToIgnore, bool showDebug) const;
    MainData& SaveMainData(MainData& mainData) const;
    void LoadMainData(const MainData& mainData);
    std::string CreateMenuLockData() const;
    std::string CreateMenuVisibilityData() const;
    std::string CreateMenuElementVisibilityData() const;
    std::string CreateMenuJournalData() const;

    /// The defined menus, or with the flag a new list of them, the speech copies and the custom menus.
    static std::vector<Menu*> GetMenus(bool includeDuplicatesAndCustom);
    static Menu* GetMenuWithName(const std::string& menuName);
    static MenuElement* GetElementWithName(const std::string& menuName, const std::string& elementName);
    static Menu* GetMenuWithCanvas(const Platform::Canvas* canvas);
    static Menu* GetMenuWithElement(const MenuElement* element);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// Relinks the menus whose canvases are in the scene, since a new scene brings new canvases.
    void OnInitialiseScene();
    void OnAddSubScene(SubScene* subScene);
    /// Cutscenes change what may be clicked.
    void OnEnterGameState(GameState state);
    void OnExitGameState(GameState state);
    void OnChangeLanguage(int language);
    void UpdateMenu(Menu& menu, int language, bool justPosition, bool updateElements);
    /// Refreshes a menu's slots and collects what the pointer is over.
    void UpdateElements(Menu& menu, int languageNumber);
    /// The pointer is over an inventory box's slot: hovers its item where the game state lets items be used.
    void HoverInventoryBox(Menu& menu, MenuInventoryBox& box, int slot, GameState state);
    void HoverCrafting(Menu& menu, MenuCrafting& crafting, int slot, GameState state);
    void ApplyAppearRule(Menu& menu, bool& skipElements);
    void ApplyInteractionRule(Menu& menu, bool& skipElements);
    /// An OnHotspot menu shows the icon of the hotspot's single context interaction.
    void MatchContextInteraction(Menu& menu);
    /// Whether a tap away from an open interaction menu closes it.
    bool ShouldCloseInteractionMenu(bool hotspotUnderPointer, bool itemHovered) const;
    /// Notes a menu that may take the pointer now, and whether the pointer is over it.
    void CheckPointerOver(Menu& menu);
    bool SubtitlesAllowed(const Menu& menu) const;
    bool CheckForInput(Menu& menu);
    bool CheckClicks(Menu& menu);
    void CheckForDirectNav();
    void DrawMenu(Menu& menu, int languageNumber);
    /// Whether a slot of an interaction menu shows the interaction being cycled to.
    bool IsCycledSlot(const Menu& menu, MenuElement& element, int slot) const;
    void SetStyles(const MenuElement& element);
    Platform::Task<> SwapInteractionMenu(Platform::Ref<Menu> menu, Platform::Ref<Hotspot> hotspot,
                                         std::shared_ptr<InvInstance> item);
    Platform::Task<> SelectUIElementRoutine(Platform::Ref<Platform::SceneObject> object);
    Platform::Task<> DisableUIRoutine(Platform::Ref<Menu> menu);
    std::vector<Menu*> AllMenus() const;
    void RemoveSpeechCopy(Menu* menu);
    void CreateUINavigation();
    /// The click itself: the element's work, then the boxes refresh.
    void DeliverClick(Menu& menu, MenuElement& element, int slot, MouseState mouseState);
    /// `AllMenus` as references, for walks that run lists and listeners, which may remove menus.
    std::vector<Platform::Ref<Menu>> Snapshot() const;
    /// `Snapshot` into a list the caller lends, so that walks made every frame allocate nothing; with
    /// `topFirst`, in the order clicks are offered: custom menus, speech copies, then defined menus, each
    /// from the last.
    void Snapshot(std::vector<Platform::Ref<Menu>>& into, bool topFirst = false) const;
    /// The menus as held at this moment: a listener may add or remove menus while they are walked.
    static std::vector<Platform::Ref<Menu>> RefsTo(const std::vector<std::unique_ptr<Menu>>& menus);
    Platform::Vector2 Pointer() const;
    /// The menus, for a lookup; none, after logging `tooEarly`, when the lookup comes before they were built
    /// while the menu asset does define some.
    static PlayerMenus* BuiltMenus(const char* tooEarly);

    std::vector<std::unique_ptr<Menu>> menus;
    std::vector<std::unique_ptr<Menu>> dupSpeechMenus;
    std::vector<Platform::Ref<Menu>> customMenus;
    bool areAnyPauseMenusOn = false;
    bool isMouseOverMenu = false;
    bool isMouseOverInventory = false;
    bool isMouseOverInteractionMenu = false;
    bool canKeyboardControl = false;
    bool foundMouseOverMenu = false;
    /// The menus that could take the pointer in the last update, kept between updates so that the list
    /// allocates nothing.
    std::vector<Platform::Ref<Menu>> pointerMenus;
    bool foundMouseOverInventory = false;
    bool foundMouseOverInteractionMenu = false;
    bool foundCanKeyboardControl = false;
    bool interactionMenuIsOn = false;
    bool interactionMenuPauses = false;
    bool lockSave = false;
    float pauseAlpha = 0.0f;
    int menuIdentifier = -1;
    int lastMenuIdentifier = -1;
    int elementIdentifier = -1;
    int lastElementIdentifier = -1;
    int elementOverCursorID = -1;
    Platform::Ref<Menu> mouseOverMenu;
    Platform::Ref<MenuElement> mouseOverElement;
    int mouseOverElementSlot = 0;
    std::string hotspotLabelOverride;
    Platform::Ref<MenuElement> selectedInputBox;
    std::string selectedInputBoxMenuName;
    /// The item hovered in the last update, to tell when the pointer moves onto another one.
    std::shared_ptr<InvInstance> oldHoverInstance;
    /// Where the pointer last hovered an item, so that menus placed over items find its slot.
    Platform::Ref<MenuElement> activeInventoryBox;
    Platform::Ref<MenuElement> activeCrafting;
    Platform::Ref<Menu> activeInventoryBoxMenu;
    Platform::Ref<Menu> crossFadeFrom;
    Platform::Ref<Menu> crossFadeTo;
    bool navigationLocked = false;
    Platform::GuiStyle normalStyle;
    Platform::GuiStyle highlightedStyle;
};

} // namespace Tovel
