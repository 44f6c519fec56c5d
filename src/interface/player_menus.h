#pragma once
/// The run-time menus, built from the menu definitions, and their input and drawing. Every frame it
/// applies each menu's rule for when it shows and advances its transition; scripts and the game find
/// menus and elements here by their exact titles.

#include "platform/scene/component.h"

#include <memory>
#include <string>
#include <vector>

namespace Tovel {

class Menu;
class MenuElement;
class SubScene;
enum class GameState : int;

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
    void ResetInventoryBoxes();
    void ResetInventoryBoxOffsets();
    void ForceOffAllMenus(bool onlyPausing = false);
    /// Whether the pointer was over a clickable menu in the last update, so that a tap there is not also
    /// a tap on the scene below.
    bool IsMouseOverMenu() const { return isMouseOverMenu; }
    /// Fades out whatever is visible, then turns `menuTo` on once the last fade has finished.
    void CrossFade(Menu* menuTo);
    /// Called when a menu has finished fading out: turns on a cross-fade's waiting target.
    void CheckCrossfade(Menu* menu);

    /// Clicks a slot as the player would; delivered whatever the click state, so that it also works when
    /// menus react on release.
    void SimulateClick(const std::string& menuName, const std::string& elementName, int slot);
    void SimulateClick(const std::string& menuName, MenuElement* element, int slot);

    void RegisterCustomMenu(Menu* menu, bool deleteWhenTurnOff);
    void UnregisterCustomMenu(Menu* menu);

    /// The defined menus, or with the flag a new list of them, the speech copies and the custom menus.
    static std::vector<Menu*> GetMenus(bool includeDuplicatesAndCustom);
    static Menu* GetMenuWithName(const std::string& menuName);
    static MenuElement* GetElementWithName(const std::string& menuName, const std::string& elementName);

    // Awaiting the menus' keyboard and controller navigation.
    /// Releases the selected text-input box when it is `element`.
    void DeselectInputBox(MenuElement* element);
    /// Lets the menus select their first selectable element, ignoring `ignoreMenu`.
    void FindFirstSelectedElement(Menu* ignoreMenu);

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
    void UpdateMenu(Menu& menu, bool updateElements);
    /// Lets every visible element of a canvas menu show what it holds now.
    void UpdateElements(Menu& menu, int languageNumber);
    void ApplyAppearRule(Menu& menu);
    std::vector<Menu*> AllMenus() const;

    std::vector<std::unique_ptr<Menu>> menus;
    std::vector<std::unique_ptr<Menu>> dupSpeechMenus;
    std::vector<Platform::Ref<Menu>> customMenus;
    bool areAnyPauseMenusOn = false;
    bool isMouseOverMenu = false;
    bool foundMouseOverMenu = false;
    Platform::Ref<Menu> crossFadeFrom;
    Platform::Ref<Menu> crossFadeTo;

public:
    /// Lets the conversation menus show a change of the options.
    void RefreshDialogueOptions();
    /// Saving is refused while set.
    bool lockSave = false;
};

} // namespace Tovel
