/*
 * Keeps track of one action list from its start through pausing, skipping, saving and resuming. A
 * record points to the list and, for a run-time copy, also to the asset behind it; the asset
 * outlasts the copy, so it is looked at first when both could answer. The flags isRunning and
 * inSkipQueue and the resume indices together decide whether the record is still needed.
 * GetSaveData writes a record that is not running as text, Read rebuilds it from the same field
 * positions, and Resume then sets the list going again.
 */
#include "actions/active_list.h"

#include "actions/action_list.h"
#include "actions/action_list_asset.h"
#include "actions/action_list_asset_manager.h"
#include "actions/action_list_manager.h"
#include "core/asset_loader.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "interface/conversation.h"
#include "platform/base/strings.h"
#include "platform/gui/gui.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "save/constant_id.h"

#include <fmt/format.h>

namespace Tovel {

namespace Text = Platform::Text;

namespace {

bool GameIsPaused() {
    StateHandler* state = KickStarter::stateHandler();
    return state && state->IsPaused();
}

} // namespace

ActiveList::ActiveList(ActionList& list, bool inSkipQueue, int startIndex)
    : actionList(list), startIndex(startIndex), inSkipQueue(inSkipQueue), isRunning(true),
      conversationOnEnd(list.conversation) {
    // A list placed in a scene is no RuntimeActionList and leaves the asset empty. For a copy the
    // asset is noted now, because the copy may be destroyed while the record is still paused or
    // queued.
    if (auto* copy = Platform::Cast<RuntimeActionList>(&list)) {
        actionListAsset = copy->assetSource;
    }
    // Sampled at the start, so that CanUnfreezePauseMenus later answers for that moment and not
    // for the moment of asking.
    gamePausedWhenStarted = GameIsPaused();
}

// The resume indices are left alone, and so is the skip flag unless asked for, so a record that
// was paused or stays queued remains necessary after this.
void ActiveList::Reset(bool removeFromSkipQueue) {
    isRunning = false;
    if (ActionList* list = actionList.Get()) {
        list->ResetList();
        if (auto* copy = Platform::Cast<RuntimeActionList>(list)) {
            copy->DestroySelf();
        }
    }
    if (removeFromSkipQueue) {
        inSkipQueue = false;
    }
}

void ActiveList::Skip() {
    if (!inSkipQueue) {
        return;
    }
    // A copy's record has both an asset and a list, so the asset must be tested first; otherwise
    // the old copy would be skipped in place instead of being replaced.
    if (ActionListAsset* asset = actionListAsset.Get()) {
        bool wasQueued = inSkipQueue;
        bool wasRunning = isRunning;
        if (ActionListAssetManager* manager = ActionListAssetManager::Instance()) {
            manager->DestroyAssetList(asset);
        }
        // The flags are put back to their values from before DestroyAssetList, so that nothing the
        // call does to them on this record lasts. The list returned for the skip then takes the
        // place of the destroyed one.
        inSkipQueue = wasQueued;
        isRunning = wasRunning;
        actionList = VundGame::SkipActionListAsset(asset, startIndex, conversationOnEnd.Get());
    } else if (ActionList* list = actionList.Get()) {
        list->Skip(startIndex);
    }
}

// When the list is already gone the earlier text stays, which is what GetSaveData and Resume fall
// back on. It therefore has to be called while the list still exists.
void ActiveList::UpdateParameterData() {
    if (ActionList* list = actionList.Get()) {
        parameterData = list->GetParameterData();
    }
}

bool ActiveList::CanUnfreezePauseMenus() const {
    ActionListAsset* asset = actionListAsset.Get();
    return asset && asset->unfreezePauseMenus && asset->actionListType == ActionListType::PauseGameplay &&
           gamePausedWhenStarted;
}

void ActiveList::RunConversation() {
    // Forgotten first: the conversation may be the one a list it starts would record again.
    Platform::Ref<Conversation> conversation = conversationOnEnd;
    conversationOnEnd.Reset();
    if (Conversation* target = conversation.Get()) {
        target->Interact();
    }
}

void ActiveList::Resume(RuntimeActionList* runtimeActionList, bool rerunPausedActions) {
    // A paused asset record needs a new copy to run in. Without one the record goes on with the
    // list it already holds.
    if (runtimeActionList) {
        actionList = runtimeActionList;
        isRunning = true;
    }
    // The list takes the indices over, so that the record no longer counts as paused.
    std::vector<int> indices = std::move(resumeIndices);
    // Emptied before the list is resumed, not after, so that indices set on this record during the
    // call are not wiped.
    resumeIndices.clear();
    if (ActionList* list = actionList.Get()) {
        list->Resume(startIndex, indices, parameterData, rerunPausedActions);
    }
    gamePausedWhenStarted = GameIsPaused();
}

std::string ActiveList::GetSaveData(const Platform::Scene* subScene) const {
    if (IsRunning()) {
        return {};
    }
    std::string identifier;
    ActionList* list = actionList.Get();
    // An asset's record passes no scene test, so it is written whichever scene is asked for. A
    // list in a scene is written only with its own scene.
    if (ActionListAsset* asset = actionListAsset.Get()) {
        identifier = VundGame::PrepareStringForSaving(asset->name);
    } else if (list) {
        const Platform::Scene* scene = list->GetScene();
        bool inSavedScene = false;
        if (!subScene) {
            inSavedScene = scene && Platform::Runtime::Exists() &&
                           scene == Platform::Runtime::Current().Scenes().ActiveScene();
        } else if (scene) {
            // A sub-scene is matched as the settings refer to scenes in saves: by build index or by name.
            SettingsManager* settings = KickStarter::settingsManager();
            bool byName = settings && settings->referenceScenesInSave == ChooseSceneBy::Name;
            inSavedScene =
                byName ? scene->Name() == subScene->Name() : scene->BuildIndex() == subScene->BuildIndex();
        }
        if (!inSavedScene) {
            return {};
        }
        // Tested after the scene, so that a list of another scene causes no warning here.
        if (!list->Owner().GetComponent<ConstantID>()) {
            TovelDebug::LogWarning(
                fmt::format("Data for the ActionList '{}' was not saved because it has no Constant ID.",
                            list->Owner().name));
            return {};
        }
        identifier = std::to_string(ConstantIDOf(&list->Owner()));
    } else {
        return {};
    }
    std::vector<std::string> indices;
    indices.reserve(resumeIndices.size());
    for (int index : resumeIndices) {
        indices.push_back(std::to_string(index));
    }
    std::string conversationID;
    if (Conversation* conversation = conversationOnEnd.Get()) {
        if (int id = ConstantIDOf(&conversation->Owner()); id != 0) {
            conversationID = std::to_string(id);
        }
    }
    // A paused copy of an asset is gone by now; its values were kept in the record when it paused.
    std::string parameters = list ? list->GetParameterData() : parameterData;
    // Read finds the fields by position, so a change of order has to be made in both. A scene list
    // with Constant ID 1234, paused at actions 2 and 5, started at 0, with no conversation or
    // parameters, gives "1234:2]5:0:0:0::".
    return fmt::format("{}:{}:{}:{}:{}:{}:{}", identifier, Text::Join(indices, "]"), startIndex,
                       inSkipQueue ? 1 : 0, isRunning ? 1 : 0, conversationID, parameters);
}

std::shared_ptr<ActiveList> ActiveList::Read(const std::string& data, Platform::Scene* subScene,
                                             bool asAsset) {
    if (data.empty()) {
        return nullptr;
    }
    std::vector<std::string> fields = Text::Split(data, ':');
    // A short record reads its missing fields as empty.
    fields.resize(std::max<size_t>(fields.size(), 7));
    // Decoded after the split, so that a separator brought back by decoding cannot shift the later
    // fields.
    std::string identifier = VundGame::PrepareStringForLoading(fields[0]);
    if (identifier.empty()) {
        return nullptr;
    }
    auto record = std::make_shared<ActiveList>();
    for (const std::string& part : Text::Split(fields[1], ']')) {
        // Only whole numbers from 0 up are kept: "2]5" gives 2 and 5, while "-1]5" gives just 5.
        if (std::optional<int> index = Text::ParseInt(part); index && *index >= 0) {
            record->resumeIndices.push_back(*index);
        }
    }
    record->startIndex = Text::ParseInt(fields[2]).value_or(0);
    record->inSkipQueue = fields[3] == "1";
    record->isRunning = fields[4] == "1";
    // A conversation that cannot be found is left empty and does not stop the record from loading.
    if (std::optional<int> conversationID = Text::ParseInt(fields[5]);
        conversationID && *conversationID != 0) {
        Platform::SceneObject* owner = ObjectWithConstantID(*conversationID, subScene);
        record->conversationOnEnd = owner ? owner->GetComponent<Conversation>() : nullptr;
    }
    record->parameterData = fields[6];
    // Only the asset is filled in. With no list yet, IsRunning stays false even if the saved flag
    // was 1, until Resume is given a copy.
    if (asAsset) {
        if (ActionListAsset* asset = AssetLoader::RetrieveActionListAssets(identifier)) {
            record->actionListAsset = asset;
            return record;
        }
        TovelDebug::LogWarning(
            fmt::format("Could not restore data related to the ActionList asset '{}' - to restore it "
                        "correctly, the asset must be placed in a folder named Resources.",
                        identifier));
        return nullptr;
    }
    std::optional<int> id = Text::ParseInt(identifier);
    Platform::SceneObject* object = id ? ObjectWithConstantID(*id, subScene) : nullptr;
    ActionList* list = object ? object->GetComponent<ActionList>() : nullptr;
    if (!list) {
        return nullptr;
    }
    record->actionList = list;
    return record;
}

void ActiveList::ShowGUI(Platform::GuiWindow& window) const {
    // IsRunning also tests that the list exists, which the dereference below depends on.
    if (IsRunning()) {
        window.Button(actionList->Owner().name);
    }
}

} // namespace Tovel
