#pragma once
/// The debug menu's canvas, for testing the story out of order: presets of game data, single global
/// variables and items, jumps to any scene, deleting the autosave and switching the language. Each tab is
/// filled the first time it is shown and refreshed on every later showing.

#include "platform/scene/component.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class Button;
class SceneObject;
class UiText;
} // namespace Platform

namespace Tovel {
class InvItem;
struct GVar;
} // namespace Tovel

namespace Quorrin::Debugging {

class DebugMenuManager;

/// One preset of game data: a variables preset by its place in the list, items and documents.
class PresetData : public Platform::Object {
    DESCRIBED(PresetData, Platform::Object)

public:
    struct InventoryData {
        static void Describe(Platform::Type<InventoryData>& type);
        int inventoryItemID = -1;
    };
    struct DocumentData {
        static void Describe(Platform::Type<DocumentData>& type);
        int documentID = -1;
    };

    /// The index, not the ID, of a preset in the variables settings' list.
    int variablePresetId = 0;
    std::vector<InventoryData> invItemIds;
    std::vector<DocumentData> invDocIds;
};

/// Replaces the game data with the preset's: its variables preset, and exactly its items and documents.
void ApplyPreset(const PresetData& preset);

/// What every row holds: its text and the menu it belongs to.
class DebugRow : public Platform::Component {
    DESCRIBED(DebugRow, Platform::Component)

public:
    Platform::Ref<Platform::UiText> buttonText;
    Platform::Ref<DebugMenuManager> manager;

protected:
    void SetText(const std::string& text);
    void ResetScale();
};

class VariableButton : public DebugRow {
    DESCRIBED(VariableButton, DebugRow)

public:
    void InitializeButton(std::shared_ptr<Tovel::GVar> variable, DebugMenuManager& owner);
    void UpdateButton();
    void OnPlus();
    void OnMinus();
    void SetRelevantSettings();

private:
    void Step(int delta);
    std::shared_ptr<Tovel::GVar> targetVariable;
};

class InventoryButton : public DebugRow {
    DESCRIBED(InventoryButton, DebugRow)

public:
    void InitializeButton(Tovel::InvItem& item, DebugMenuManager& owner);
    void UpdateButton();
    void OnPlus();
    void OnMinus();

private:
    int targetItemID = -1;
};

class PresetButton : public DebugRow {
    DESCRIBED(PresetButton, DebugRow)

public:
    static constexpr int VARIABLE_ID_MEMO = 22;

    void InitializeButton(PresetData& preset, DebugMenuManager& owner);
    void OnClick();

private:
    Platform::Ref<PresetData> targetPreset;
};

class DebugMenuManager : public Platform::Component {
    DESCRIBED(DebugMenuManager, Platform::Component)

public:
    enum class TabType { Preset, Variable, Inventory, Scene, Other };

    struct DebugTab {
        static void Describe(Platform::Type<DebugTab>& type);

        TabType tabType = TabType::Preset;
        Platform::Ref<Platform::Button> tabButton;
        Platform::Ref<Platform::SceneObject> tabView;
        Platform::Ref<Platform::SceneObject> scrollViewContent;
        bool initialized = false;
    };

    void ShowTab(int index);
    void ShowCompleteText();
    void DeleteSave();
    static void SetMemoMenuButton();
    void ChangeScene(int sceneIndex);
    void ChangeLanguage();

    std::vector<DebugTab> tabs;
    std::vector<Platform::Ref<PresetData>> presets;
    Platform::Ref<Platform::UiText> completeText;
    Platform::Ref<Platform::SceneObject> presetButtonTemplate;
    Platform::Ref<Platform::SceneObject> variableButtonTemplate;
    Platform::Ref<Platform::SceneObject> inventoryButtonTemplate;
    Platform::Ref<Platform::UiText> langText;

protected:
    void OnFirstFrame() override;

private:
    void InitializeTab(DebugTab& tab);
    void UpdateTab(DebugTab& tab);
    template <class Row>
    Row* AddRow(Platform::SceneObject* rowTemplate, DebugTab& tab, std::vector<Platform::Ref<Row>>& rows);
    Platform::Task<> ShowCompleteTextRoutine();
    void ShowLanguage();

    std::vector<Platform::Ref<PresetButton>> presetButtons;
    std::vector<Platform::Ref<VariableButton>> variableButtons;
    std::vector<Platform::Ref<InventoryButton>> inventoryButtons;
    Platform::RoutineHandle completeTextRoutine;
};

} // namespace Quorrin::Debugging
