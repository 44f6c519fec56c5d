#pragma once
/// Mixer groups that sources play through, with volumes in decibels that parameters and snapshots drive.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// One stage of a mixer. Its gain multiplies the gains of every group above it.
class MixerGroup {
public:
    MixerGroup(std::string name, std::shared_ptr<MixerGroup> parent);

    const std::string& Name() const { return name; }
    const MixerGroup* Parent() const { return parent.get(); }
    /// The volume in effect now, in decibels.
    float VolumeDb() const { return volumeDb; }
    /// The linear gain of this group and all above it; -80 dB and below is silence.
    float Gain() const;

private:
    friend class AudioMixer;
    std::string name;
    std::shared_ptr<MixerGroup> parent;
    float volumeDb = 0.0f;
};

/// A stored set of group volumes that the mixer can blend to.
class MixerSnapshot {
public:
    explicit MixerSnapshot(std::string name) : name(std::move(name)) {}
    const std::string& Name() const { return name; }

private:
    friend class AudioMixer;
    std::string name;
    std::vector<float> volumesDb;
};

/// A tree of groups under "Master". Each group's volume comes from the snapshots, blended over time, unless
/// a named parameter on it has been set; clearing the parameter gives it back to the snapshots.
class AudioMixer {
public:
    static constexpr float silenceDb = -80.0f;

    explicit AudioMixer(std::string name);

    /// The decibels that scale a signal by `volume` (1 is unchanged); silence at 0 and below.
    static float VolumeToDecibels(float volume);

    const std::string& Name() const { return name; }
    const std::shared_ptr<MixerGroup>& Master() const { return groups.front(); }
    /// A new group under `parent`, or under the master group when none is given.
    std::shared_ptr<MixerGroup> AddGroup(std::string groupName,
                                         const std::shared_ptr<MixerGroup>& parent = nullptr);
    std::shared_ptr<MixerGroup> FindGroup(std::string_view groupName) const;

    /// Exposes `group`'s volume as the parameter `parameter`.
    void ExposeVolume(std::string parameter, const std::shared_ptr<MixerGroup>& group);
    /// Sets a parameter in decibels; false for an unknown name.
    bool SetFloat(std::string_view parameter, float decibels);
    /// The parameter's value now, or none for an unknown name.
    std::optional<float> GetFloat(std::string_view parameter) const;
    /// Hands the parameter back to the snapshots; false for an unknown name.
    bool ClearFloat(std::string_view parameter);

    /// The snapshot the mixer starts in, named "Snapshot", with every group at 0 dB.
    const std::shared_ptr<MixerSnapshot>& DefaultSnapshot() const { return snapshots.front(); }
    /// A new snapshot holding the volumes the snapshots give now.
    std::shared_ptr<MixerSnapshot> AddSnapshot(std::string snapshotName);
    std::shared_ptr<MixerSnapshot> FindSnapshot(std::string_view snapshotName) const;
    void SetSnapshotVolume(MixerSnapshot& snapshot, const MixerGroup& group, float decibels);

    /// Blends from the present volumes to the snapshot's over `seconds` of unscaled time.
    void TransitionTo(const MixerSnapshot& snapshot, float seconds);
    /// Blends to the weighted average of several snapshots. Weights that add up to nothing, and snapshots
    /// of other mixers, change nothing.
    void TransitionTo(std::span<const MixerSnapshot* const> targets, std::span<const float> weights,
                      float seconds);

    /// Moves a blend on; the engine calls it once a frame.
    void Update(double unscaledDeltaSeconds);

private:
    struct Parameter {
        std::string name;
        size_t group = 0;
        std::optional<float> value;
    };

    size_t IndexOf(const MixerGroup& group) const;
    bool Owns(const MixerSnapshot& snapshot) const;
    Parameter* FindParameter(std::string_view parameter);
    void Apply();

    std::string name;
    std::vector<std::shared_ptr<MixerGroup>> groups;
    std::vector<std::shared_ptr<MixerSnapshot>> snapshots;
    std::vector<Parameter> parameters;
    /// The volumes the snapshots give now, and the blend that moves them.
    std::vector<float> blendedDb;
    std::vector<float> fromDb;
    std::vector<float> toDb;
    double blendSeconds = 0.0;
    double blendElapsed = 0.0;
    bool blending = false;
};

} // namespace Platform
