#pragma once
/// Sound as content: clips, and mixers described as groups, exposed parameters and snapshots.

#include "platform/object/type.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {

class AudioClip;
class AudioMixer;
class FileSystem;
class MixerGroup;

/// A sound file that sources play.
class AudioClipAsset : public Object {
    DESCRIBED(AudioClipAsset, Object)

public:
    static std::unique_ptr<AudioClipAsset> FromClip(std::shared_ptr<AudioClip> clip);
    /// A missing or damaged file logs an error naming `path` and gives an asset without a clip, which
    /// plays nothing.
    static std::unique_ptr<AudioClipAsset> Load(FileSystem& files, const std::string& path);

    const std::shared_ptr<AudioClip>& Clip() const { return clip; }
    /// In seconds; 0 without a clip.
    float Length() const;

private:
    std::shared_ptr<AudioClip> clip;
};

struct MixerGroupDescription {
    static void Describe(Type<MixerGroupDescription>& type);
    std::string name;
    /// Empty for a group under "Master".
    std::string parent;
};

struct MixerParameterDescription {
    static void Describe(Type<MixerParameterDescription>& type);
    std::string name;
    /// The group whose volume it drives.
    std::string group;
};

struct SnapshotVolume {
    static void Describe(Type<SnapshotVolume>& type);
    std::string group;
    float volumeDb = 0.0f;
};

struct MixerSnapshotDescription {
    static void Describe(Type<MixerSnapshotDescription>& type);
    std::string name;
    std::vector<SnapshotVolume> volumes;
};

/// A mixer as content. The sound engine's mixer is made from it on first use and shared by every source
/// that plays through it.
class AudioMixerAsset : public Object {
    DESCRIBED(AudioMixerAsset, Object)

public:
    AudioMixerAsset();
    ~AudioMixerAsset() override;

    std::vector<MixerGroupDescription> groups;
    std::vector<MixerParameterDescription> parameters;
    /// Besides the default "Snapshot", in which every group is at 0 dB.
    std::vector<MixerSnapshotDescription> snapshots;

    /// The running mixer, made in the current runtime's sound engine on first call.
    AudioMixer& Mixer();
    /// A group by name ("Master" included), or null.
    std::shared_ptr<MixerGroup> FindGroup(const std::string& group);

    /// Shortcuts to the running mixer.
    bool SetFloat(const std::string& parameter, float decibels);
    bool ClearFloat(const std::string& parameter);
    /// Blends to the named snapshot over `seconds` of unscaled time; false for an unknown name.
    bool TransitionTo(const std::string& snapshot, float seconds);

private:
    void Build();
    std::shared_ptr<AudioMixer> mixer;
};

} // namespace Platform
