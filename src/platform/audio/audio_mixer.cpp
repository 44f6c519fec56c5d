/*
 * Works out the decibel volume of each mixer group from snapshots and parameter overrides. A
 * transition averages its target snapshots into toDb, Update moves blendedDb towards that, and
 * Apply copies blendedDb to the groups and lays set parameters on top. blendedDb and each
 * snapshot's volumesDb run parallel to groups, so an index from IndexOf fits them all, and a new
 * group has to extend every one of them. Groups are appended and not removed, which keeps the
 * indices held by parameters valid.
 */
#include "platform/audio/audio_mixer.h"
#include "platform/base/log.h"

#include <algorithm>
#include <cmath>

namespace Platform {

MixerGroup::MixerGroup(std::string name, std::shared_ptr<MixerGroup> parent)
    : name(std::move(name)), parent(std::move(parent)) {}

// Multiplies linear gains up to the root. Two stages at -20 dB give 0.1 * 0.1 = 0.01, and one
// stage at silenceDb or below makes the whole chain exactly 0.
float MixerGroup::Gain() const {
    float gain = 1.0f;
    for (const MixerGroup* group = this; group != nullptr; group = group->parent.get()) {
        if (group->volumeDb <= AudioMixer::silenceDb) {
            return 0.0f;
        }
        gain *= std::pow(10.0f, group->volumeDb / 20.0f);
    }
    return gain;
}

AudioMixer::AudioMixer(std::string name) : name(std::move(name)) {
    groups.push_back(std::make_shared<MixerGroup>("Master", nullptr));
    snapshots.push_back(std::make_shared<MixerSnapshot>("Snapshot"));
    snapshots.front()->volumesDb.push_back(0.0f);
    blendedDb.push_back(0.0f);
}

float AudioMixer::VolumeToDecibels(float volume) {
    // The negated test also sends NaN to silence. Above 0, a volume of 0.5 gives about -6 dB.
    if (!(volume > 0.0f)) {
        return silenceDb;
    }
    return 20.0f * std::log10(volume);
}

std::shared_ptr<MixerGroup> AudioMixer::AddGroup(std::string groupName,
                                                 const std::shared_ptr<MixerGroup>& parent) {
    // May refer to an element of groups; the new group takes its copy before push_back can
    // reallocate the vector.
    const std::shared_ptr<MixerGroup>& above = parent != nullptr ? parent : Master();
    groups.push_back(std::make_shared<MixerGroup>(std::move(groupName), above));
    for (const std::shared_ptr<MixerSnapshot>& snapshot : snapshots) {
        snapshot->volumesDb.push_back(0.0f);
    }
    blendedDb.push_back(0.0f);
    // Outside a blend these two may keep an old size, because TransitionTo replaces both before
    // Update reads them again.
    if (blending) {
        fromDb.push_back(0.0f);
        toDb.push_back(0.0f);
    }
    return groups.back();
}

std::shared_ptr<MixerGroup> AudioMixer::FindGroup(std::string_view groupName) const {
    for (const std::shared_ptr<MixerGroup>& group : groups) {
        if (group->name == groupName) {
            return group;
        }
    }
    return nullptr;
}

// Compares by address, so a group of another mixer with the same name is not found. groups.size()
// stands for "not found".
size_t AudioMixer::IndexOf(const MixerGroup& group) const {
    for (size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].get() == &group) {
            return i;
        }
    }
    return groups.size();
}

bool AudioMixer::Owns(const MixerSnapshot& snapshot) const {
    return std::any_of(snapshots.begin(), snapshots.end(),
                       [&](const std::shared_ptr<MixerSnapshot>& own) { return own.get() == &snapshot; });
}

void AudioMixer::ExposeVolume(std::string parameter, const std::shared_ptr<MixerGroup>& group) {
    size_t index = group != nullptr ? IndexOf(*group) : groups.size();
    if (index == groups.size()) {
        Log::Error("Mixer '{}' cannot expose '{}': the group is not one of its own", name, parameter);
        return;
    }
    // A known name moves to the new group and keeps its set value. Apply then gives the old group
    // its blended volume back.
    if (Parameter* existing = FindParameter(parameter)) {
        existing->group = index;
    } else {
        parameters.push_back({std::move(parameter), index, std::nullopt});
    }
    Apply();
}

AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view parameter) {
    for (Parameter& entry : parameters) {
        if (entry.name == parameter) {
            return &entry;
        }
    }
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    Parameter* entry = FindParameter(parameter);
    if (entry == nullptr) {
        return false;
    }
    entry->value = decibels;
    Apply();
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    for (const Parameter& entry : parameters) {
        if (entry.name == parameter) {
            // Reads the volume in effect, so an unset parameter reports what the snapshots give.
            return groups[entry.group]->volumeDb;
        }
    }
    return std::nullopt;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
    Parameter* entry = FindParameter(parameter);
    if (entry == nullptr) {
        return false;
    }
    entry->value.reset();
    Apply();
    return true;
}

std::shared_ptr<MixerSnapshot> AudioMixer::AddSnapshot(std::string snapshotName) {
    auto snapshot = std::make_shared<MixerSnapshot>(std::move(snapshotName));
    // Copies the blended volumes and not those in effect, so parameter overrides stay out of the
    // snapshot. During a blend it holds the in-between values.
    snapshot->volumesDb = blendedDb;
    snapshots.push_back(snapshot);
    return snapshot;
}

std::shared_ptr<MixerSnapshot> AudioMixer::FindSnapshot(std::string_view snapshotName) const {
    for (const std::shared_ptr<MixerSnapshot>& snapshot : snapshots) {
        if (snapshot->name == snapshotName) {
            return snapshot;
        }
    }
    return nullptr;
}

void AudioMixer::SetSnapshotVolume(MixerSnapshot& snapshot, const MixerGroup& group, float decibels) {
    size_t index = IndexOf(group);
    if (index == groups.size() || !Owns(snapshot)) {
        Log::Error("Mixer '{}' has no group '{}' in snapshot '{}'", name, group.name, snapshot.name);
        return;
    }
    // Changes the stored volume alone. A blend already running keeps its own copy in toDb, so this
    // is heard from the next transition to the snapshot.
    snapshot.volumesDb[index] = decibels;
}

void AudioMixer::TransitionTo(const MixerSnapshot& snapshot, float seconds) {
    const MixerSnapshot* targets[] = {&snapshot};
    const float weights[] = {1.0f};
    TransitionTo(targets, weights, seconds);
}

// Averages in decibels, not in linear gain: -20 dB with weight 1 and 0 dB with weight 3 give -20 /
// 4 = -5 dB. Extra entries in the longer span are ignored.
void AudioMixer::TransitionTo(std::span<const MixerSnapshot* const> targets, std::span<const float> weights,
                              float seconds) {
    std::vector<float> target(groups.size(), 0.0f);
    float total = 0.0f;
    for (size_t i = 0; i < targets.size() && i < weights.size(); ++i) {
        if (targets[i] == nullptr || !Owns(*targets[i]) || !(weights[i] > 0.0f)) {
            continue;
        }
        total += weights[i];
        for (size_t g = 0; g < groups.size(); ++g) {
            target[g] += targets[i]->volumesDb[g] * weights[i];
        }
    }
    if (!(total > 0.0f)) {
        return;
    }
    for (float& volume : target) {
        volume /= total;
    }
    // Starting from the blended volumes lets a transition interrupt another without a jump.
    fromDb = blendedDb;
    toDb = std::move(target);
    blendSeconds = std::max(0.0, static_cast<double>(seconds));
    blendElapsed = 0.0;
    blending = true;
    // A duration of 0 or less lands on the target here, without waiting for the next frame.
    Update(0.0);
}

void AudioMixer::Update(double unscaledDeltaSeconds) {
    if (!blending) {
        return;
    }
    if (unscaledDeltaSeconds > 0.0) {
        blendElapsed += unscaledDeltaSeconds;
    }
    // Half a second into a two-second blend t is 0.25, so a group going from 0 to -20 dB stands at
    // -5 dB.
    double t = blendSeconds > 0.0 ? std::min(1.0, blendElapsed / blendSeconds) : 1.0;
    for (size_t g = 0; g < groups.size(); ++g) {
        blendedDb[g] = static_cast<float>(fromDb[g] + (toDb[g] - fromDb[g]) * t);
    }
    blending = t < 1.0;
    Apply();
}

// The order matters: blended volumes go in first, then set parameters replace them. If several set
// parameters share a group, the one exposed last wins.
void AudioMixer::Apply() {
    for (size_t g = 0; g < groups.size(); ++g) {
        groups[g]->volumeDb = blendedDb[g];
    }
    for (const Parameter& entry : parameters) {
        if (entry.value) {
            groups[entry.group]->volumeDb = *entry.value;
        }
    }
}

} // namespace Platform
