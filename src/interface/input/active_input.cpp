/*
 * Polls author-defined buttons and axes and starts an action-list asset when one fires.
 * TestForInput reads the input through PlayerInput, then hands over to TriggerIfStateMatches,
 * which checks the game state and whether the asset may start again before running it. Each
 * object's on/off state travels through saves as text: CreateSaveData writes it and LoadSaveData
 * matches it back by ID.
 */
#include "interface/input/active_input.h"

#include "actions/action_list_asset.h"
#include "actions/action_list_asset_manager.h"
#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "interface/input/player_input.h"
#include "platform/base/strings.h"

namespace Tovel {

void ActiveInput::Describe(Platform::Type<ActiveInput>& type) {
    FIELDS(type, label, ID, inputName, enabledOnStart, gameState, gameStateFlags, actionListAsset, inputType,
           axisThreshold, buttonType, hasUpgraded);
}

void ActiveInput::SetEnabled(bool value) {
    if (value && inputName.empty()) {
        TovelDebug::LogWarning("Active input " + std::to_string(ID) + " has no input name!");
        isEnabled = false;
        return;
    }
    isEnabled = value;
}

void ActiveInput::Upgrade() {
    if (!hasUpgraded) {
        // The older field holds the state's number, so state 2 becomes 1 << 2 = 4, the
        // DialogOptions bit. The flag set next keeps a second call from overwriting flags edited
        // since.
        gameStateFlags = 1 << gameState;
        hasUpgraded = true;
    }
}

bool ActiveInput::TestForInput() {
    PlayerInput* input = KickStarter::playerInput();
    if (!isEnabled || !input) {
        return false;
    }
    bool fired = false;
    if (inputType == SimulateInputType::Axis) {
        float value = input->InputGetAxis(inputName);
        // With a threshold of 0.2 a value of 0.5 fires; with -0.2 a value of -0.5 does. This tests
        // a level and not a change, so an axis held past the threshold fires on every call.
        fired = axisThreshold >= 0.0f ? value > axisThreshold : value < axisThreshold;
    } else if (buttonType == ActiveInputButtonType::OnButtonDown) {
        fired = input->InputGetButtonDown(inputName);
    } else {
        fired = input->InputGetButtonUp(inputName);
    }
    return fired && TriggerIfStateMatches();
}

bool ActiveInput::IsGameStateValid() const {
    StateHandler* stateHandler = KickStarter::stateHandler();
    if (!stateHandler) {
        return false;
    }
    int flag = 1 << static_cast<int>(stateHandler->gameState());
    return (gameStateFlags & flag) != 0;
}

bool ActiveInput::TriggerIfStateMatches() {
    ActionListAsset* asset = actionListAsset.Get();
    if (!asset || !IsGameStateValid()) {
        return false;
    }
    // An asset that runs once at a time, and runs now, is not started again.
    ActionListAssetManager* assets = KickStarter::actionListAssetManager();
    if (!asset->canRunMultipleInstances && assets && assets->IsListRunning(asset)) {
        return false;
    }
    ActionListAsset::Run(asset);
    return true;
}

std::string ActiveInput::CreateSaveData(const std::vector<ActiveInput>& activeInputs) {
    std::string data;
    for (const ActiveInput& activeInput : activeInputs) {
        if (!data.empty()) {
            data += '|';
        }
        data += std::to_string(activeInput.ID) + (activeInput.isEnabled ? ":1" : ":0");
    }
    return data;
}

void ActiveInput::LoadSaveData(std::vector<ActiveInput>& activeInputs, const std::string& data) {
    // Empty data leaves the inputs as they are instead of turning them off.
    if (data.empty()) {
        return;
    }
    for (const std::string& entry : Platform::Text::Split(data, '|')) {
        std::vector<std::string> fields = Platform::Text::Split(entry, ':');
        // An entry without its state is damaged: it changes nothing.
        if (fields.size() < 2) {
            continue;
        }
        int id = Platform::Text::ParseInt(fields[0]).value_or(0);
        bool enabled = Platform::Text::ParseInt(fields[1]).value_or(0) == 1;
        // Inputs whose ID the data does not mention keep their present state.
        for (ActiveInput& activeInput : activeInputs) {
            if (activeInput.ID == id) {
                activeInput.isEnabled = enabled;
            }
        }
    }
}

} // namespace Tovel
