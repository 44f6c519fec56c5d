/*
 * Carries the state of a sound, a container, a set of variables, an action list's parameters and a
 * character's footstep clips between their components and record text. Saving fills a new record
 * from the component on the same object and serializes it. Loading parses the text through
 * `RecordToApply` and changes the component only when both the record and the component are there.
 * The footstep lists pass through two helpers, one joining clip names into text and the other
 * looking the clips up again.
 */
#include "save/remember/remember_state_kinds.h"

#include "actions/action_list.h"
#include "core/asset_loader.h"
#include "core/kick_starter.h"
#include "data/inventory/container.h"
#include "data/inventory/inv_collection.h"
#include "data/inventory/inv_instance.h"
#include "data/local_variables.h"
#include "interface/sound.h"
#include "interface/sound/footstep_sounds.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/scene_object.h"
#include "save/remember/remember_records.h"
#include "save/save_system.h"

namespace Tovel {

// The kinds here have no settings of their own, so their `Describe` bodies list no fields.
void RememberSound::Describe(Platform::Type<RememberSound>&) {}
DEFINE_TYPE(RememberSound)

void RememberContainer::Describe(Platform::Type<RememberContainer>&) {}
DEFINE_TYPE(RememberContainer)

void RememberVariables::Describe(Platform::Type<RememberVariables>&) {}
DEFINE_TYPE(RememberVariables)

void RememberActionListParameters::Describe(Platform::Type<RememberActionListParameters>&) {}
DEFINE_TYPE(RememberActionListParameters)

void RememberFootstepSounds::Describe(Platform::Type<RememberFootstepSounds>&) {}
DEFINE_TYPE(RememberFootstepSounds)

std::string RememberSound::SaveData() {
    // An object without a sound still yields a record, holding just what `NewRecord` gives it.
    auto record = NewRecord<SoundData>();
    if (auto* sound = Owner().GetComponent<Sound>()) {
        record = sound->GetSaveData(record);
    }
    return Serializer::SaveScriptData(record);
}

void RememberSound::LoadData(const std::string& stringData) {
    auto record = RecordToApply<SoundData>(stringData);
    auto* sound = Owner().GetComponent<Sound>();
    if (!record || !sound || sound->soundType == SoundType::Music) {
        return;
    }
    SaveSystem* saveSystem = KickStarter::saveSystem();
    LoadingGame kind = saveSystem ? saveSystem->RestoringKind() : LoadingGame::No;
    // Without a save system the kind counts as `No`, so a sound that survives scene changes then
    // stays as it is.
    if (kind == LoadingGame::No && sound->surviveSceneChange) {
        return;
    }
    // The clip goes onto the source before the sound is handed the record, so the saved clip is
    // already in place by then. A record that was not playing leaves the source's clip alone.
    if (record->isPlaying) {
        if (Platform::AudioSource* source = sound->audioSource()) {
            source->clip = AssetLoader::RetrieveAsset(source->clip.Get(), record->clipID);
        }
    }
    sound->LoadData(*record);
}

std::string RememberContainer::SaveData() {
    auto record = NewRecord<ContainerData>();
    if (auto* container = Owner().GetComponent<Container>()) {
        record.collectionData = container->GetInvCollection().GetSaveData();
    }
    return Serializer::SaveScriptData(record);
}

void RememberContainer::LoadData(const std::string& stringData) {
    auto record = RecordToApply<ContainerData>(stringData);
    auto* container = Owner().GetComponent<Container>();
    if (!record || !container) {
        return;
    }
    // An empty `_linkedIDs` marks the newer form. If `collectionData` is empty too, the container
    // gets an empty collection and does not keep its present items.
    if (record->_linkedIDs.empty()) {
        container->SetInvCollection(record->collectionData.empty()
                                        ? std::make_shared<InvCollection>()
                                        : InvCollection::LoadData(record->collectionData));
        return;
    }
    // The older form: item IDs and counts side by side. Damaged or mismatched arrays leave the contents as
    // they are rather than guess at them.
    std::optional<std::vector<int>> itemIDs = ConstantID::StringToIntArray(record->_linkedIDs);
    std::optional<std::vector<int>> counts = ConstantID::StringToIntArray(record->_counts);
    // Surplus counts are tolerated, missing ones are not: two IDs with three counts load and the
    // third count is ignored, while three IDs with two counts are refused, as the loop below would
    // read past the end.
    if (!itemIDs || !counts || counts->size() < itemIDs->size()) {
        return;
    }
    std::vector<InvCollection::InstancePtr> instances;
    for (size_t i = 0; i < itemIDs->size(); ++i) {
        // Paired by index: IDs 4 and 7 with counts 1 and 3 make an instance from (4, 1) and one
        // from (7, 3).
        instances.push_back(InvInstance::Make((*itemIDs)[i], (*counts)[i]));
    }
    container->SetInvCollection(InvCollection::FromInstances(instances));
}

std::string RememberVariables::SaveData() {
    auto record = NewRecord<Records::VariablesData>();
    if (auto* holder = Owner().GetComponent<Variables>()) {
        // Runs before the text is built from the same variables, so whatever `Download` changes in
        // them is part of what is saved.
        for (const std::shared_ptr<GVar>& var : holder->vars) {
            var->Download(VariableLocation::Component, holder);
        }
        record.variablesData =
            SaveSystem::CreateVariablesData(holder->vars, false, VariableLocation::Component);
    }
    return Serializer::SaveScriptData(record);
}

void RememberVariables::LoadData(const std::string& stringData) {
    auto record = RecordToApply<Records::VariablesData>(stringData);
    auto* holder = Owner().GetComponent<Variables>();
    if (!record || !holder) {
        return;
    }
    // Unpacks the text into the holder's own variables first, because the loop below uploads and
    // backs up those same objects. In the other order it would hand on the values from before the
    // restore.
    SaveSystem::UnloadVariablesData(record->variablesData, true, &holder->vars, false);
    for (const std::shared_ptr<GVar>& var : holder->vars) {
        var->Upload(VariableLocation::Component, holder);
        var->BackupValue();
    }
    loadedData = true;
}

std::string RememberActionListParameters::SaveData() {
    // Checked before a record is made, unlike the other kinds here, which write a record even when
    // their component is absent.
    auto* list = Owner().GetComponent<ActionList>();
    if (!list) {
        return {};
    }
    auto record = NewRecord<ActionListParamData>();
    record.paramData = list->GetParameterData();
    return Serializer::SaveScriptData(record);
}

void RememberActionListParameters::LoadData(const std::string& stringData) {
    auto* list = Owner().GetComponent<ActionList>();
    if (!list) {
        return;
    }
    if (auto record = RecordToApply<ActionListParamData>(stringData)) {
        list->SetParameterData(record->paramData);
    }
}

namespace {

using ClipList = std::vector<Platform::Ref<Platform::AudioClipAsset>>;

/// The clips' names in order, missing clips skipped, each followed by "|" unless it fills the last slot.
std::string SoundListString(const ClipList& clips) {
    std::string text;
    for (size_t i = 0; i < clips.size(); ++i) {
        if (!clips[i]) {
            continue;
        }
        text += AssetLoader::GetAssetInstanceID(clips[i].Get());
        // The test looks at the slot, not at whether a clip follows: "a" and then a missing clip
        // give "a|", and the reader drops the empty piece after the bar.
        if (i + 1 < clips.size()) {
            text += '|';
        }
    }
    return text;
}

/// The clips that the names find, in order; names without a clip are passed over.
ClipList ClipsOfSoundList(const std::string& text) {
    ClipList clips;
    size_t start = 0;
    // A start equal to the size is still valid for `substr` and yields an empty name, which is how
    // empty text and a closing "|" end quietly. For "a|b" the starts are 0 and 2, and then 4 ends
    // the loop.
    while (start <= text.size()) {
        // `find` returns `npos` for the last piece. Capping it at the size keeps `end + 1` from
        // wrapping to 0 and starting over.
        size_t end = std::min(text.find('|', start), text.size());
        std::string name = text.substr(start, end - start);
        if (!name.empty()) {
            if (Platform::AudioClipAsset* clip = AssetLoader::RetrieveAudioClip(name)) {
                clips.emplace_back(clip);
            }
        }
        start = end + 1;
    }
    return clips;
}

} // namespace

std::string RememberFootstepSounds::SaveData() {
    auto record = NewRecord<FootstepSoundData>();
    if (auto* footsteps = Owner().GetComponent<FootstepSounds>()) {
        record.walkSounds = SoundListString(footsteps->footstepSounds);
        record.runSounds = SoundListString(footsteps->runSounds);
    }
    return Serializer::SaveScriptData(record);
}

void RememberFootstepSounds::LoadData(const std::string& stringData) {
    auto record = RecordToApply<FootstepSoundData>(stringData);
    auto* footsteps = Owner().GetComponent<FootstepSounds>();
    if (!record || !footsteps) {
        return;
    }
    // Each list is decided by itself, so walking names that find no clip do not stop the running
    // clips from being replaced.
    if (ClipList walk = ClipsOfSoundList(record->walkSounds); !walk.empty()) {
        footsteps->footstepSounds = std::move(walk);
    }
    if (ClipList run = ClipsOfSoundList(record->runSounds); !run.empty()) {
        footsteps->runSounds = std::move(run);
    }
}

} // namespace Tovel
