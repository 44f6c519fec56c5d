/*
 * Turns the curves of clips into writes on components' fields. A caller opens a layer with
 * BeginLayer, adds weighted clips, closes it with EndLayer, goes on to the layer above, and calls
 * Apply once at the end. AddClip binds a clip when it first needs it, giving each curve an index
 * into the shared slots, and gathers weighted values there; EndLayer folds them into the slot's
 * running value, and Apply writes that out. PassedEvents and SendEvents stand apart from the
 * mixer: one lists the events between two play times, the other delivers them.
 */
#include "platform/animation/pose_mixer.h"

#include "platform/base/math.h"
#include "platform/base/strings.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace Platform {

namespace {

/// The float a member name picks out of a run of floats: vectors, quaternions, colours and rectangles.
int ElementIndex(std::string_view name, int count) {
    struct Member {
        std::string_view name;
        int index;
    };
    static constexpr Member members[] = {{"x", 0}, {"y", 1}, {"z", 2}, {"w", 3},     {"r", 0},
                                         {"g", 1}, {"b", 2}, {"a", 3}, {"width", 2}, {"height", 3}};
    for (const Member& member : members) {
        if (member.name == name) {
            // A member past the end of the value counts as unknown: "a" is 3, so on a colour of
            // three floats it gives -1 and Resolve fails.
            return member.index < count ? member.index : -1;
        }
    }
    return -1;
}

SceneObject* FindPath(SceneObject& root, std::string_view path) {
    if (path.empty()) {
        return &root;
    }
    Transform* found = root.GetTransform().Find(path);
    return found ? &found->Owner() : nullptr;
}

} // namespace

// Walks the dotted field name part by part: a struct leads on to its own fields, and a run of
// floats takes one more part that picks the float. Members are filled in on the way, so after a
// false result the target is half set and must be dropped, as Bind does.
bool PropertyTarget::Resolve(SceneObject& root, const CurveBinding& binding) {
    SceneObject* object = FindPath(root, binding.path);
    Component* found = object ? object->GetComponent(binding.componentType) : nullptr;
    if (!found) {
        return false;
    }
    component = found;
    chain.clear();
    element = -1;
    const TypeInfo* type = &found->GetType();
    const ValueType* value = nullptr;
    for (const std::string& part : Text::Split(binding.field, '.')) {
        if (value && value->kind == ValueKind::Floats && element < 0) {
            element = ElementIndex(part, value->count);
            if (element < 0) {
                return false;
            }
            continue;
        }
        // Once a float is picked, or the last field was no struct, nothing may follow: field is
        // then null and the binding fails.
        const FieldInfo* field = type && element < 0 ? type->FindField(part) : nullptr;
        if (!field) {
            return false;
        }
        chain.push_back(field);
        value = field->type;
        type = value->kind == ValueKind::Struct ? &value->target() : nullptr;
    }
    if (!value) {
        return false;
    }
    kind = value->kind;
    // Comparing the description and not the name keeps another field that is merely called
    // "enabled" from being taken for the component's own flag.
    switchesComponent = chain.size() == 1 && chain.front() == TypeOf<Component>().FindField("enabled");
    switch (kind) {
    case ValueKind::Float:
    case ValueKind::Int:
    case ValueKind::Bool:
    case ValueKind::Enum:
        return true;
    case ValueKind::Floats:
        return element >= 0;
    default:
        return false;
    }
}

// Decides which curves share a slot. Two clips that key the same float must meet in one, or the
// later write would replace the earlier instead of blending with it.
bool PropertyTarget::SameAs(const PropertyTarget& other) const {
    return component == other.component && chain == other.chain && element == other.element;
}

bool PropertyTarget::IsRotation() const {
    return kind == ValueKind::Floats && chain.back()->type == &ValueTypeOf<Quaternion>();
}

void PropertyTarget::NormalizeRotation() const {
    auto* rotation = static_cast<Quaternion*>(Address());
    float length = glm::length(*rotation);
    *rotation = length > Math::Epsilon ? *rotation / length : Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

// Worked out afresh on each call, stepping from the component through each field in turn. The
// component must be alive, which Apply checks first.
void* PropertyTarget::Address() const {
    void* at = component.Get();
    for (const FieldInfo* field : chain) {
        at = field->In(at);
    }
    return at;
}

float PropertyTarget::Read() const {
    const void* at = Address();
    const ValueType& type = *chain.back()->type;
    switch (kind) {
    case ValueKind::Float:
        return static_cast<float>(type.getFloat(at));
    case ValueKind::Floats:
        return static_cast<const float*>(at)[element];
    default:
        return static_cast<float>(type.getInt(at));
    }
}

void PropertyTarget::Write(float value) const {
    if (switchesComponent) {
        component->SetEnabled(value >= 0.5f);
        return;
    }
    void* at = Address();
    const ValueType& type = *chain.back()->type;
    switch (kind) {
    case ValueKind::Float:
        type.setFloat(at, value);
        break;
    case ValueKind::Floats:
        static_cast<float*>(at)[element] = value;
        break;
    case ValueKind::Bool:
        type.setInt(at, value >= 0.5f ? 1 : 0);
        break;
    default:
        // Additive layers can leave a fraction on a whole number, so it is rounded: 2.6 becomes 3.
        type.setInt(at, static_cast<int64_t>(Math::RoundToInt(value)));
        break;
    }
}

const std::vector<int>& PoseMixer::Bind(const AnimationClip& clip, SceneObject& root) {
    for (const ClipSlots& bound : clips) {
        if (bound.clip == &clip) {
            return bound.slots;
        }
    }
    // Bindings of clips that are gone are dropped here, but their slots stay: other bindings hold
    // indexes into that list, and removing a slot would shift them.
    std::erase_if(clips, [](const ClipSlots& bound) { return bound.clip.Empty(); });
    ClipSlots bound{&clip, {}};
    for (const CurveBinding& binding : clip.curves) {
        PropertyTarget target;
        // A curve that finds nothing still takes a place, because AddClip uses one index for both
        // this list and clip.curves.
        bound.slots.push_back(target.Resolve(root, binding) ? SlotFor(target) : -1);
    }
    clips.push_back(std::move(bound));
    return clips.back().slots;
}

int PoseMixer::SlotFor(const PropertyTarget& target) {
    for (size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].target.SameAs(target)) {
            return static_cast<int>(i);
        }
    }
    // A rotation is bound whole, so that the floats no curve keys still take part when it is made unit
    // length again; otherwise each frame's normalising would creep into them.
    bool whole = target.IsRotation();
    // A rotation's floats get neighbouring slots in element order. With 7 slots in use, a curve on
    // element 2 makes slots 7 to 10, all with group 7, and gets 9 back.
    int first = static_cast<int>(slots.size());
    for (int element = 0; element < (whole ? 4 : 1); ++element) {
        Slot slot;
        slot.target = target;
        if (whole) {
            slot.target.element = element;
            slot.group = first;
        }
        slot.rest = slot.target.Read();
        slot.value = slot.rest;
        slots.push_back(std::move(slot));
    }
    return whole ? first + target.element : first;
}

// Starts each frame's blend from rest, not from the last result. With rest 0 and a clip holding 10
// at weight 0.5, the field stays at 5; starting from the last value would give 5, then 7.5, and
// creep on toward 10.
void PoseMixer::Touch(Slot& slot) {
    if (!slot.touched) {
        slot.touched = true;
        slot.value = slot.rest;
    }
}

void PoseMixer::Clear() {
    slots.clear();
    clips.clear();
    layerSlots.clear();
}

// Close a layer with EndLayer before opening the next. EndLayer lowers inLayer, and a slot with
// that flag still up is neither reset nor listed again.
void PoseMixer::BeginLayer() {
    layerSlots.clear();
}

namespace {

/// Whether the component's object lies in one of the mask's branches.
bool InMask(const Component* component, std::span<const MixingTransform> mask) {
    if (!component) {
        return false;
    }
    const Transform* own = &component->GetTransform();
    for (const MixingTransform& branch : mask) {
        const Transform* bone = branch.bone.Get();
        // A bone that is gone matches nothing. If all of them are gone the mask still applies, so
        // the clip moves nothing rather than the whole tree.
        if (!bone) {
            continue;
        }
        if (own == bone) {
            return true;
        }
        if (branch.recursive) {
            for (const Transform* up = own->Parent(); up; up = up->Parent()) {
                if (up == bone) {
                    return true;
                }
            }
        }
    }
    return false;
}

} // namespace

void PoseMixer::AddClip(const AnimationClip& clip, SceneObject& root, float clipTime, float weight,
                        LayerBlend blend, std::span<const MixingTransform> mask) {
    // Written as a negated test so that a NaN weight is turned away along with zero and negative
    // ones.
    if (!(weight > 0.0f)) {
        return;
    }
    const std::vector<int>& bound = Bind(clip, root);
    for (size_t i = 0; i < bound.size() && i < clip.curves.size(); ++i) {
        if (bound[i] < 0) {
            continue;
        }
        Slot& slot = slots[static_cast<size_t>(bound[i])];
        // Tested before Touch, so that a field outside the mask is neither reset to rest nor
        // written on this clip's account.
        if (!mask.empty() && !InMask(slot.target.component.Get(), mask)) {
            continue;
        }
        Touch(slot);
        if (slot.group >= 0) {
            for (size_t element = 0; element < 4; ++element) {
                Touch(slots[static_cast<size_t>(slot.group) + element]);
            }
        }
        if (!slot.inLayer) {
            slot.inLayer = true;
            slot.layerSum = 0.0f;
            slot.layerWeight = 0.0f;
            slot.layerAdd = 0.0f;
            // Lower than any weight that gets this far, so the first clip is taken; on equal
            // weights the earlier clip stays.
            slot.heaviest = -1.0f;
            layerSlots.push_back(bound[i]);
        }
        const AnimationCurve& curve = clip.curves[i].curve;
        bool steps = slot.target.Steps();
        float value = steps ? curve.EvaluateStepped(clipTime) : curve.Evaluate(clipTime);
        if (blend == LayerBlend::Additive) {
            // A curve whose first key is 2 and which reads 5 now adds 3 times the weight.
            float start = curve.Length() > 0 ? curve[0].value : 0.0f;
            slot.layerAdd += (value - start) * weight;
        } else if (steps) {
            if (weight > slot.heaviest) {
                slot.heaviest = weight;
                slot.stepped = value;
            }
            slot.layerWeight += weight;
        } else {
            slot.layerSum += value * weight;
            slot.layerWeight += weight;
        }
    }
}

// With layerWeight 1, values 10 at weight 0.5 and 20 at 0.25 sum to 10 over 0.75, an average of
// 13.3 laid at 0.75 over what is beneath; over 0 that makes 10. Weights of 1 and 1 give 15 at full
// cover.
void PoseMixer::EndLayer(float layerWeight) {
    layerWeight = Math::Clamp01(layerWeight);
    for (int index : layerSlots) {
        Slot& slot = slots[static_cast<size_t>(index)];
        slot.inLayer = false;
        if (slot.layerWeight > 0.0f) {
            // Weights below one leave the rest to the layers beneath; above one they are shares.
            float cover = std::min(slot.layerWeight, 1.0f) * layerWeight;
            if (slot.target.Steps()) {
                // A stepped value cannot be mixed, so the layer takes it over whole once it covers
                // at least half.
                if (cover >= 0.5f) {
                    slot.value = slot.stepped;
                }
            } else {
                slot.value = Math::LerpUnclamped(slot.value, slot.layerSum / slot.layerWeight, cover);
            }
        }
        slot.value += slot.layerAdd * layerWeight;
    }
    layerSlots.clear();
}

void PoseMixer::Apply() {
    for (Slot& slot : slots) {
        if (slot.touched && slot.target.component) {
            slot.target.Write(slot.value);
        }
    }
    // A second pass, because a rotation's length needs all four new floats. The component is
    // tested again, since switching one on or off in the first pass may run code that destroys it.
    for (Slot& slot : slots) {
        bool written = slot.touched && slot.target.component;
        slot.touched = false;
        if (!written) {
            continue;
        }
        // Rotations keyed and blended one float at a time come out a little off unit length.
        if (slot.group >= 0 && slot.target.element == 0) {
            slot.target.NormalizeRotation();
        }
        // A transform caches its world pose; a write that goes around its setters must say it moved.
        if (auto* transform = Cast<Transform>(slot.target.component.Get())) {
            transform->MarkMoved();
        }
    }
}

void PassedEvents(const AnimationClip& clip, WrapMode mode, float from, float to, bool includeFrom,
                  std::vector<PassedEvent>& out) {
    out.clear();
    if (clip.events.empty() || !std::isfinite(from) || !std::isfinite(to) || (to == from && !includeFrom)) {
        return;
    }
    if (mode == WrapMode::Default) {
        mode = clip.wrapMode;
    }
    bool forward = to >= from;
    float low = std::min(from, to);
    float high = std::max(from, to);
    // The start is left out and the end counted, in either direction, so that steps which follow
    // on from each other report an event once: one at 0.5 belongs to the step from 0.4 to 0.5, not
    // to that from 0.5 to 0.6.
    auto passed = [&](float time) {
        if (forward) {
            return (time > low || (includeFrom && time == low)) && time <= high;
        }
        return time >= low && (time < high || (includeFrom && time == high));
    };
    float length = clip.Length();
    bool cycles = (mode == WrapMode::Loop || mode == WrapMode::PingPong) && length > 0.0f;
    float period = mode == WrapMode::PingPong ? 2.0f * length : length;
    // A long stall over a short loop would pass an event thousands of times; the last few cycles do.
    constexpr float maximumCycles = 64.0f;
    // A loop of 1 second played from 0.9 to 2.1 tries cycles 0 to 2. An event at 0.5 then lies at
    // 0.5, 1.5 and 2.5, and 1.5 is the one passed.
    float firstCycle =
        cycles ? std::max(std::floor(low / period), std::floor(high / period) - maximumCycles) : 0.0f;
    float lastCycle = cycles ? std::floor(high / period) : 0.0f;
    for (float cycle = firstCycle; cycle <= lastCycle; cycle += 1.0f) {
        for (const AnimationEvent& event : clip.events) {
            float at = cycle * period + event.time;
            if (passed(at)) {
                out.push_back({at, event.method, event.Argument()});
            }
            // The way back meets the event again: with length 1, one at 0.25 is due at 0.25 and
            // 1.75. Events at either end are left out, as the way there already counts them at the
            // turn.
            if (mode == WrapMode::PingPong && cycles && event.time > 0.0f && event.time < length) {
                float back = cycle * period + period - event.time;
                if (passed(back)) {
                    out.push_back({back, event.method, event.Argument()});
                }
            }
        }
    }
    // Events are gathered by cycle and clip order, not by time. The stable sort keeps the clip's
    // order for events at the same moment.
    std::stable_sort(out.begin(), out.end(), [forward](const PassedEvent& a, const PassedEvent& b) {
        return forward ? a.time < b.time : a.time > b.time;
    });
}

void SendEvents(SceneObject& target, const std::vector<PassedEvent>& events) {
    // Taken before the first send, since a handler may destroy the target, which cannot be asked
    // afterwards.
    LifeHandle life = target.Life();
    for (const PassedEvent& event : events) {
        if (!life.Alive()) {
            return;
        }
        target.SendMessage(event.method, event.argument);
    }
}

} // namespace Platform
