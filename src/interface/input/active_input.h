#pragma once
/// An author-defined input: a named button or axis that runs an action-list asset when it fires in one of
/// its game states. The project's active inputs live in the settings, and their on/off states are saved.

#include "platform/object/type.h"

#include <string>
#include <vector>

namespace Tovel {

class ActionListAsset;
enum class GameState : int;

/// How a simulated or author-defined input is read.
enum class SimulateInputType : int { Button, Axis };
enum class ActiveInputButtonType : int { OnButtonDown, OnButtonUp };
/// Game states as bits: 1 shifted left by the state.
enum class FlagsGameState : int { Normal = 1, Cutscene = 2, DialogOptions = 4, Paused = 8 };

class ActiveInput {
public:
    static void Describe(Platform::Type<ActiveInput>& type);

    /// "(Untitled)" when the label is empty.
    std::string Label() const { return label.empty() ? "(Untitled)" : label; }
    void SetDefaultState() { isEnabled = enabledOnStart; }
    bool IsEnabled() const { return isEnabled; }
    /// Turning on an input without a name leaves it off, with a warning.
    void SetEnabled(bool value);
    /// Converts the older single game state into flags, once.
    void Upgrade();

    /// Fires when enabled, its input reads as set and the current state is one of its states.
    bool TestForInput();
    /// Runs the asset when the current state matches; false when it did not run.
    bool TriggerIfStateMatches();
    bool IsGameStateValid() const;

    /// "ID:1|ID:0" for each input's on/off state, in list order.
    static std::string CreateSaveData(const std::vector<ActiveInput>& activeInputs);
    static void LoadSaveData(std::vector<ActiveInput>& activeInputs, const std::string& data);

    std::string label;
    int ID = 0;
    std::string inputName;
    bool enabledOnStart = true;
    int gameState = 0;
    int gameStateFlags = static_cast<int>(FlagsGameState::Normal);
    Platform::Ref<ActionListAsset> actionListAsset;
    SimulateInputType inputType = SimulateInputType::Button;
    /// Its sign gives the direction the axis must pass.
    float axisThreshold = 0.2f;
    ActiveInputButtonType buttonType = ActiveInputButtonType::OnButtonDown;
    bool hasUpgraded = false;

private:
    bool isEnabled = false;
};

} // namespace Tovel
