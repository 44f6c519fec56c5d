/*
 * Keeps the registry of records for the run-time copies of action-list assets, and starts, pauses,
 * ends and saves them through it. AddToList files a record for a copy, and the other calls find
 * records by asset or by copy, since one asset may have several copies. Ending or pausing a list
 * does not always drop its record, because the record can still hold data for resuming or
 * skipping. Purge later removes those that are no longer necessary. Records are shared pointers,
 * so a walk over a copied list stays valid while lists that start or end change the registry.
 */
#include "actions/action_list_asset_manager.h"

#include "actions/action_list_asset.h"
#include "actions/action_list_manager.h"
#include "actions/active_list.h"
#include "core/kick_starter.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "interface/conversation.h"
#include "platform/base/strings.h"
#include "platform/gui/gui.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"

#include <algorithm>
#include <fmt/format.h>

namespace Tovel {

void ActionListAssetManager::Describe(Platform::Type<ActionListAssetManager>& type) {}
DEFINE_TYPE(ActionListAssetManager)

ActionListAssetManager* ActionListAssetManager::Instance() {
    return KickStarter::actionListAssetManager();
}

void ActionListAssetManager::OnInitPersistentEngine() {}

void ActionListAssetManager::AddToList(RuntimeActionList& list, ActionListAsset& asset, bool addToSkipQueue,
                                       int startIndex, bool removeMultipleInstances) {
    // An asset limited to one instance replaces its earlier records, which are reset before they
    // are erased. The reset walks a snapshot, so the registry may change meanwhile.
    if (!asset.canRunMultipleInstances || removeMultipleInstances) {
        std::vector<std::shared_ptr<ActiveList>> records = activeLists;
        for (const std::shared_ptr<ActiveList>& record : records) {
            if (record->IsFor(&asset)) {
                record->Reset(false);
            }
        }
        std::erase_if(activeLists,
                      [&](const std::shared_ptr<ActiveList>& record) { return record->IsFor(&asset); });
    }
    // Asked once the old records are gone and before the new one is added, so neither counts as an
    // existing skip queue. Without a manager the list is not queued.
    bool queued = false;
    if (ActionListManager* manager = ActionListManager::Instance()) {
        queued = manager->CanAddToSkipQueue(list, addToSkipQueue);
    }
    activeLists.push_back(std::make_shared<ActiveList>(list, queued, startIndex));
}

bool ActionListAssetManager::IsListRunning(const ActionListAsset* asset) const {
    return GetNumInstances(asset) > 0;
}

// Counts running records only. A paused asset can therefore have a record here and still give 0,
// which is what lets Resume go ahead.
int ActionListAssetManager::GetNumInstances(const ActionListAsset* asset) const {
    int count = 0;
    for (const std::shared_ptr<ActiveList>& record : activeLists) {
        if (record->IsFor(asset) && record->IsRunning()) {
            count++;
        }
    }
    return count;
}

// With three running copies of a multi-instance asset, a plain call ends the first and returns 1,
// while forceEndAll ends all three and returns 3. A null asset gives 0.
int ActionListAssetManager::EndAssetList(ActionListAsset* asset, const Action* action, bool forceEndAll) {
    if (!asset) {
        return 0;
    }
    int ended = 0;
    // Ending a list may start others, so each round looks the registry up afresh; records that stay
    // (queued for skipping) are not ended twice.
    std::vector<const ActiveList*> visited;
    while (true) {
        std::shared_ptr<ActiveList> record;
        for (const std::shared_ptr<ActiveList>& candidate : activeLists) {
            // Passing an action spares the list that holds it, so an action can end the other
            // copies of its own asset without ending itself. With a null action no record is
            // spared.
            ActionList* list = candidate->actionList.Get();
            bool holdsAction = action && list && list->Contains(action);
            if (candidate->IsFor(asset) && !holdsAction &&
                std::find(visited.begin(), visited.end(), candidate.get()) == visited.end()) {
                record = candidate;
                break;
            }
        }
        if (!record) {
            return ended;
        }
        visited.push_back(record.get());
        // Read before EndList, which resets the record. Paused records count as live through their
        // resume indices.
        bool wasLive = record->IsRunning() || !record->resumeIndices.empty();
        record->ClearNecessity();
        ActionListManager::EndList(*record);
        if (record->IsNecessary()) {
            TovelDebug::LogWarning(
                fmt::format("Ended asset {}, but ActiveList data is retained.", asset->name));
        } else {
            std::erase(activeLists, record);
        }
        // A record that was neither running nor paused is cleaned up without being counted, so the
        // search goes on until a live one has been ended.
        if (wasLive) {
            ended++;
            if (asset->canRunMultipleInstances && !forceEndAll) {
                return ended;
            }
        }
    }
}

void ActionListAssetManager::EndAssetList(RuntimeActionList* list) {
    for (const std::shared_ptr<ActiveList>& record : activeLists) {
        if (record->IsFor(list)) {
            // The extra reference keeps the record alive if ending the list removes it from the
            // registry. The loop must be left straight after, as its iterators may no longer be
            // valid.
            std::shared_ptr<ActiveList> keep = record;
            ActionListManager::EndList(*keep);
            return;
        }
    }
}

// Unlike EndAssetList, this starts no end conversation and erases nothing here. The records stay
// registered until a purge finds them unnecessary.
void ActionListAssetManager::DestroyAssetList(ActionListAsset* asset) {
    std::vector<std::shared_ptr<ActiveList>> records = activeLists;
    for (const std::shared_ptr<ActiveList>& record : records) {
        if (record->IsFor(asset)) {
            record->Reset(true);
        }
    }
}

// Matches the copy and not its asset, so two instances paused at different actions each keep their
// own indices.
void ActionListAssetManager::AssignResumeIndices(const RuntimeActionList& list,
                                                 const std::vector<int>& indices) {
    for (const std::shared_ptr<ActiveList>& record : activeLists) {
        if (record->IsFor(&list)) {
            record->SetResumeIndices(indices);
        }
    }
}

std::vector<RuntimeActionList*> ActionListAssetManager::Pause(ActionListAsset* asset) {
    std::vector<RuntimeActionList*> paused;
    std::vector<std::shared_ptr<ActiveList>> records = activeLists;
    for (const std::shared_ptr<ActiveList>& record : records) {
        if (!record->IsFor(asset)) {
            continue;
        }
        // A record that has no run-time copy at the moment has nothing to pause and is passed
        // over.
        auto* copy = Platform::Cast<RuntimeActionList>(record->actionList.Get());
        if (!copy) {
            continue;
        }
        copy->Pause();
        // Taken after the pause, so the record holds the parameter values as they stand when the
        // list stops.
        record->UpdateParameterData();
        paused.push_back(copy);
    }
    return paused;
}

// Does nothing for a single-instance asset that is already running. With no record at all the
// asset runs from its start.
void ActionListAssetManager::Resume(ActionListAsset* asset, bool rerunPausedActions) {
    if (!asset || (IsListRunning(asset) && !asset->canRunMultipleInstances)) {
        return;
    }
    std::vector<std::shared_ptr<ActiveList>> records;
    for (const std::shared_ptr<ActiveList>& record : activeLists) {
        if (record->IsFor(asset)) {
            records.push_back(record);
        }
    }
    if (records.empty()) {
        TovelDebug::LogWarning(fmt::format("No resume data found for '{} ({})' - running from start.",
                                           asset->name, asset->TypeName()));
        VundGame::RunActionListAsset(asset, -1, 0);
        return;
    }
    for (const std::shared_ptr<ActiveList>& record : records) {
        int running = GetNumInstances(asset);
        // The running count keeps object names apart: for an asset called Door, the object is Door
        // while none runs and Door 1 while one does.
        std::string name = running > 0 ? asset->name + " " + std::to_string(running) : asset->name;
        Platform::SceneObject& object = Platform::SceneObject::Create(name);
        auto& copy = object.AddComponent<RuntimeActionList>();
        // The last argument tells the new copy not to run yet. The record's Resume then carries on
        // from the stored state.
        copy.DownloadActions(*asset, record->conversationOnEnd.Get(), record->startIndex, false,
                             record->inSkipQueue, true);
        record->Resume(&copy, rerunPausedActions);
        // A single-instance asset resumes its first record only, while a multi-instance one gets a
        // fresh copy for each record collected above.
        if (!asset->canRunMultipleInstances) {
            return;
        }
    }
}

void ActionListAssetManager::Purge() {
    std::erase_if(activeLists,
                  [](const std::shared_ptr<ActiveList>& record) { return !record->IsNecessary(); });
}

// Purging first keeps finished lists out of the save. Records that give no text are left out.
std::string ActionListAssetManager::GetSaveData() {
    Purge();
    std::string data;
    for (size_t i = 0; i < activeLists.size(); i++) {
        std::string record = activeLists[i]->GetSaveData(nullptr);
        if (record.empty()) {
            continue;
        }
        data += record;
        if (i + 1 < activeLists.size()) {
            data += "|";
        }
    }
    return data;
}

// Replaces the whole registry. A part from which no record can be read is dropped.
void ActionListAssetManager::LoadData(const std::string& data) {
    activeLists.clear();
    for (const std::string& part : Platform::Text::Split(data, '|')) {
        if (std::shared_ptr<ActiveList> record = ActiveList::Read(part, nullptr, true)) {
            activeLists.push_back(std::move(record));
        }
    }
}

// One running record is enough for every record to be passed to ShowGUI. With none running, not
// even the heading is drawn.
void ActionListAssetManager::DrawStatus(Platform::GuiWindow& window) const {
    bool anyRunning = std::any_of(activeLists.begin(), activeLists.end(),
                                  [](const auto& record) { return record && record->IsRunning(); });
    if (!anyRunning) {
        return;
    }
    window.Label("ActionList Assets running:");
    for (const auto& record : activeLists) {
        if (record) {
            record->ShowGUI(window);
        }
    }
}

} // namespace Tovel
