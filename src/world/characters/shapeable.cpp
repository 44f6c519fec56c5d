/*
 * Sets blend-shape weights on a mesh by two routes that meet in the late update. A group eases its
 * keys together: activation records a start value and a target for each key, and UpdateKeys later
 * turns the elapsed time into weights. A free-standing change keeps its own timing and eases one
 * shape by index. The renderer is sought once and handed to the groups on creation, before which
 * their keys reach no mesh. While a timeline override is set, a group's easing writes nothing.
 */
#include "world/characters/shapeable.h"

#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "platform/object/enum.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"

#include <algorithm>

namespace Tovel {

namespace {

float Now() {
    return static_cast<float>(Platform::Runtime::Current().time.time);
}

} // namespace

// Tries 0, 1, 2 and so on, searching the whole list for each, so order, duplicates and negative
// IDs do not matter. {0, 1, 3} gives 2, and an empty list gives 0.
int LowestUnusedID(const std::vector<int>& used) {
    int candidate = 0;
    while (std::find(used.begin(), used.end(), candidate) != used.end()) {
        candidate++;
    }
    return candidate;
}

void ShapeKey::Describe(Platform::Type<ShapeKey>& type) {
    FIELDS(type, index, label, ID, value, targetValue);
}

ShapeKey ShapeKey::Create(const std::vector<int>& usedIDs) {
    ShapeKey key;
    key.ID = LowestUnusedID(usedIDs);
    return key;
}

// The value is stored even without a renderer, so later easing still has a start to work from.
void ShapeKey::SetValue(float newValue, Platform::MeshRenderer* renderer) {
    value = newValue;
    if (renderer) {
        renderer->SetBlendShapeWeight(index, value);
    }
}

void ShapeGroup::Describe(Platform::Type<ShapeGroup>& type) {
    FIELDS(type, label, ID, shapeKeys);
}

int ShapeGroup::NewKeyID() const {
    std::vector<int> used;
    used.reserve(shapeKeys.size());
    for (const ShapeKey& key : shapeKeys) {
        used.push_back(key.ID);
    }
    return LowestUnusedID(used);
}

template <class Matches>
void ShapeGroup::Activate(Matches matches, float value, float newChangeTime, MoveMethod method,
                          const Platform::AnimationCurve* curve) {
    // A refused call returns before any state is touched, so a change already under way goes on.
    if (newChangeTime < 0.0f) {
        return;
    }
    // Cleared first, so that a search matching no key leaves the group with no active key and all
    // its keys heading for 0.
    activeKey = -1;
    activeKeyID = -1;
    for (size_t i = 0; i < shapeKeys.size(); i++) {
        ShapeKey& key = shapeKeys[i];
        bool match = matches(key);
        key.targetValue = match ? value : 0.0f;
        // Easing starts from the weight reached so far. A key interrupted at 40 on its way to 100
        // goes from 40 to its new target without a jump.
        key.ResetInitialValue();
        // With duplicate labels or IDs each match gets the value, but the last one in the list is
        // recorded as active.
        if (match) {
            activeKey = static_cast<int>(i);
            activeKeyID = key.ID;
        }
    }
    // The curve is copied, so the caller's need not outlive the call. Without one, the default
    // curve also clears what an earlier change left.
    timeCurve = curve ? *curve : Platform::AnimationCurve();
    moveMethod = method;
    changeTime = newChangeTime;
    startTime = Now();
}

void ShapeGroup::SetActive(int keyID, float value, float newChangeTime, MoveMethod method,
                           const Platform::AnimationCurve* curve) {
    Activate([keyID](const ShapeKey& key) { return key.ID == keyID; }, value, newChangeTime, method, curve);
}

void ShapeGroup::SetActive(const std::string& keyLabel, float value, float newChangeTime, MoveMethod method,
                           const Platform::AnimationCurve* curve) {
    Activate([&keyLabel](const ShapeKey& key) { return key.label == keyLabel; }, value, newChangeTime, method,
             curve);
}

void ShapeGroup::UpdateKeys() {
    if (!smr || isTimelineOverride) {
        return;
    }
    // Read before the weights are written, so the pass that finds the time over still
    // interpolates. It then sets the change time to 0, and the next pass writes the exact targets.
    bool over = changeTime > 0.0f && Now() > startTime + changeTime;
    for (ShapeKey& key : shapeKeys) {
        // A settled group writes its targets on each update, so a weight set elsewhere on the same
        // blend shape is overwritten.
        if (changeTime <= 0.0f) {
            key.SetValue(key.targetValue, smr.Get());
            continue;
        }
        float w = VundGame::Interpolate(startTime, changeTime, moveMethod, &timeCurve);
        key.SetValue(key.InitialValue() + (key.targetValue - key.InitialValue()) * w, smr.Get());
    }
    if (over) {
        changeTime = 0.0f;
    }
}

const ShapeKey* ShapeGroup::ActiveKey() const {
    // The key list is public and may change after activation. The index must still be in range and
    // still hold the remembered ID, or a neighbour that moved into the slot would pass for the
    // active key.
    if (activeKey < 0 || activeKey >= static_cast<int>(shapeKeys.size()) ||
        shapeKeys[static_cast<size_t>(activeKey)].ID != activeKeyID) {
        return nullptr;
    }
    return &shapeKeys[static_cast<size_t>(activeKey)];
}

int ShapeGroup::GetActiveKeyID() const {
    const ShapeKey* key = ActiveKey();
    return key ? key->ID : -1;
}

float ShapeGroup::GetActiveKeyValue() const {
    const ShapeKey* key = ActiveKey();
    // The target is reported, not the weight reached so far: a key halfway to 100 already gives
    // 100.
    return key ? key->targetValue : 0.0f;
}

void ShapeGroup::SetTimelineOverride(int keyID, int intensity) {
    isTimelineOverride = true;
    for (ShapeKey& key : shapeKeys) {
        // Start values, targets and start time stay as they were and the clock runs on, so a
        // release picks up the easing where the time now stands, not where the hold began.
        key.SetValue(key.ID == keyID ? static_cast<float>(intensity) : 0.0f, smr.Get());
    }
}

void ShapeGroup::SetTimelineOverride(int keyID_A, int intensityA, int keyID_B, int intensityB) {
    isTimelineOverride = true;
    for (ShapeKey& key : shapeKeys) {
        float weight = 0.0f;
        // If both IDs are the same, the first intensity is used.
        if (key.ID == keyID_A) {
            weight = static_cast<float>(intensityA);
        } else if (key.ID == keyID_B) {
            weight = static_cast<float>(intensityB);
        }
        key.SetValue(weight, smr.Get());
    }
}

void Shapeable::Describe(Platform::Type<Shapeable>& type) {
    FIELDS(type, shapeGroups);
}
DEFINE_TYPE(Shapeable)

Shapeable* Shapeable::Find(Platform::SceneObject& object) {
    if (Shapeable* own = object.GetComponent<Shapeable>()) {
        return own;
    }
    return object.GetComponentInChildren<Shapeable>();
}

Platform::MeshRenderer* Shapeable::Renderer() {
    if (!rendererSought) {
        // Set before the search, so a failed search is not repeated and the warning comes once. A
        // renderer added afterwards is not picked up.
        rendererSought = true;
        renderer = GetComponent<Platform::MeshRenderer>();
        if (!renderer) {
            renderer = Owner().GetComponentInChildren<Platform::MeshRenderer>();
        }
        if (!renderer) {
            TovelDebug::LogWarning("The Shapeable on " + Owner().name + " has no skinned mesh renderer.",
                                   this);
        }
    }
    return renderer.Get();
}

void Shapeable::OnCreate() {
    Platform::MeshRenderer* mesh = Renderer();
    if (!mesh) {
        return;
    }
    for (ShapeGroup& group : shapeGroups) {
        group.smr = mesh;
        for (ShapeKey& key : group.shapeKeys) {
            // Stored values are reset here but targets are not. With the change time still 0, the
            // first late update writes each key's stored target.
            key.SetValue(0.0f, mesh);
        }
    }
}

ShapeGroup* Shapeable::GetGroup(int ID) {
    for (ShapeGroup& group : shapeGroups) {
        if (group.ID == ID) {
            return &group;
        }
    }
    return nullptr;
}

ShapeGroup* Shapeable::GetGroup(const std::string& label) {
    for (ShapeGroup& group : shapeGroups) {
        if (group.label == label) {
            return &group;
        }
    }
    return nullptr;
}

void Shapeable::SetActiveKey(int groupID, int keyID, float value, float changeTime, MoveMethod method,
                             const Platform::AnimationCurve* curve) {
    if (ShapeGroup* group = GetGroup(groupID)) {
        group->SetActive(keyID, value, changeTime, method, curve);
    }
}

void Shapeable::SetActiveKey(int groupID, const std::string& keyLabel, float value, float changeTime,
                             MoveMethod method, const Platform::AnimationCurve* curve) {
    if (ShapeGroup* group = GetGroup(groupID)) {
        group->SetActive(keyLabel, value, changeTime, method, curve);
    }
}

void Shapeable::DisableAllKeys(int groupID, float changeTime, MoveMethod method,
                               const Platform::AnimationCurve* curve) {
    if (ShapeGroup* group = GetGroup(groupID)) {
        // New IDs start at 0, so -1 matches no such key, and the group eases to 0 with none
        // active.
        group->SetActive(-1, 0.0f, changeTime, method, curve);
    }
}

// One free-standing change runs at a time. A second call takes over the state and leaves the
// earlier shape at the weight it had reached.
void Shapeable::Change(int shapeIndex, float target, float changeDeltaTime) {
    Platform::MeshRenderer* mesh = Renderer();
    targetShape = std::clamp(target, 0.0f, 100.0f);
    isChanging = true;
    deltaTime = changeDeltaTime;
    startTime = Now();
    shapeKey = shapeIndex;
    // Read from the mesh, since no key need exist for this shape.
    originalShape = mesh ? mesh->BlendShapeWeight(shapeIndex) : 0.0f;
    // A change that takes no time applies at once: its progress would be a division by nothing.
    if (deltaTime <= 0.0f) {
        isChanging = false;
        actualShape = targetShape;
        if (mesh) {
            mesh->SetBlendShapeWeight(shapeKey, actualShape);
        }
    }
}

void Shapeable::OnLateUpdate() {
    Platform::MeshRenderer* mesh = Renderer();
    if (!mesh) {
        return;
    }
    // Groups go first, so a free-standing change on a shape that a key also drives has the last
    // word while it runs. Once it ends, the key's weight shows again.
    for (ShapeGroup& group : shapeGroups) {
        group.UpdateKeys();
    }
    if (!isChanging) {
        return;
    }
    // From 20 to 80, a progress of 0.5 gives 20 + 60 * 0.5 = 50.
    actualShape = originalShape + (targetShape - originalShape) *
                                      VundGame::Interpolate(startTime, deltaTime, MoveMethod::Linear);
    // Past the end, the weight is set to the exact target for the last write.
    if (Now() > startTime + deltaTime) {
        isChanging = false;
        actualShape = targetShape;
    }
    mesh->SetBlendShapeWeight(shapeKey, actualShape);
}

} // namespace Tovel
