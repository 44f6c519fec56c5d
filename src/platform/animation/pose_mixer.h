#pragma once
/// The part that players share: finding a clip's keyed fields on an object tree through their
/// descriptions, blending the values of several clips and layers, writing each field once, and finding
/// the events that a stretch of play time passes.

#include "platform/animation/animation_clip.h"
#include "platform/scene/component.h"

#include <span>
#include <vector>

namespace Platform {

class SceneObject;
class Transform;

/// Where one keyed float lives: a component, the chain of described fields into it, and, for a vector
/// or colour, which of its floats.
struct PropertyTarget {
    Ref<Component> component;
    std::vector<const FieldInfo*> chain;
    int element = -1;
    ValueKind kind = ValueKind::Float;
    /// The component's own enabled flag, which is switched as code would, with its enable and disable
    /// steps, rather than written.
    bool switchesComponent = false;

    /// Finds `binding` below `root`; false, harmlessly, when any part of it names nothing.
    bool Resolve(SceneObject& root, const CurveBinding& binding);
    bool Steps() const { return kind != ValueKind::Float && kind != ValueKind::Floats; }
    bool SameAs(const PropertyTarget& other) const;
    float Read() const;
    void Write(float value) const;
    bool IsRotation() const;
    /// Brings the rotation this float belongs to back to unit length (the identity when it is zero).
    void NormalizeRotation() const;

private:
    void* Address() const;
};

/// A branch of the object tree that a clip is limited to: the bone, and with `recursive` all below it.
struct MixingTransform {
    Ref<Transform> bone;
    bool recursive = true;
};

/// How a layer's values combine with those beneath it.
enum class LayerBlend { Override, Additive };

class PoseMixer {
public:
    /// The slot of each of `clip`'s curves on `root` (-1 where it names nothing). Bound once per clip.
    const std::vector<int>& Bind(const AnimationClip& clip, SceneObject& root);
    /// Forgets every binding, for a player whose object tree changed.
    void Clear();

    void BeginLayer();
    /// Adds `clip` at `clipTime` with `weight` to the open layer. Additive clips add their change from the
    /// clip's first frame instead. A non-empty `mask` keeps only the fields of objects in its branches.
    void AddClip(const AnimationClip& clip, SceneObject& root, float clipTime, float weight,
                 LayerBlend blend = LayerBlend::Override, std::span<const MixingTransform> mask = {});
    /// Closes the layer: its weighted values replace what lies beneath by `layerWeight`.
    void EndLayer(float layerWeight);
    /// Writes every field a layer touched since the last write.
    void Apply();

private:
    struct Slot {
        PropertyTarget target;
        float rest = 0.0f;  ///< the value when first bound, beneath every layer
        float value = 0.0f; ///< the blend so far this frame
        float layerSum = 0.0f;
        float layerWeight = 0.0f;
        float layerAdd = 0.0f;
        float heaviest = -1.0f; ///< stepped values: the weight of the one chosen
        float stepped = 0.0f;
        int group = -1; ///< rotations: the slot of the first of their four floats
        bool inLayer = false;
        bool touched = false;
    };
    struct ClipSlots {
        Ref<const AnimationClip> clip;
        std::vector<int> slots;
    };

    int SlotFor(const PropertyTarget& target);
    void Touch(Slot& slot);

    std::vector<Slot> slots;
    std::vector<ClipSlots> clips;
    std::vector<int> layerSlots;
};

/// One event passed in play time, with when it was passed. A copy, so that a handler may edit the clip.
struct PassedEvent {
    float time = 0.0f;
    std::string method;
    CallArgument argument;
};

/// The events of `clip` passed while its play time went from `from` to `to` (seconds, before wrapping),
/// in the order they were passed. `includeFrom` counts an event exactly at `from`, for a clip that has
/// just begun.
void PassedEvents(const AnimationClip& clip, WrapMode mode, float from, float to, bool includeFrom,
                  std::vector<PassedEvent>& out);
/// Sends each event to `target`'s components; stops early if `target` dies on the way.
void SendEvents(SceneObject& target, const std::vector<PassedEvent>& events);

} // namespace Platform
