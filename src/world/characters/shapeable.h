#pragma once
/// Blend-shape keys of a mesh, gathered into groups that each ease to one active key at a time: one group
/// can serve a character's expressions, another its mouth. A free-standing change eases one blend shape
/// by index, outside the groups.

#include "platform/base/curve.h"
#include "platform/scene/component.h"

#include <string>
#include <vector>

namespace Platform {
class MeshRenderer;
class SceneObject;
} // namespace Platform

namespace Tovel {

enum class MoveMethod : int;

/// The lowest ID from 0 up that `used` does not hold.
int LowestUnusedID(const std::vector<int>& used);

/// One blend shape of the mesh.
struct ShapeKey {
    static void Describe(Platform::Type<ShapeKey>& type);

    /// A key whose ID is the lowest that `usedIDs` leaves free.
    static ShapeKey Create(const std::vector<int>& usedIDs);
    /// Stores the weight and writes it to blend shape `index`.
    void SetValue(float newValue, Platform::MeshRenderer* renderer);
    void ResetInitialValue() { initialValue = value; }
    float InitialValue() const { return initialValue; }

    int index = 0;
    /// Expressions are mapped onto keys by this label.
    std::string label;
    int ID = 0;
    /// 0..100.
    float value = 0.0f;
    float targetValue = 0.0f;

private:
    float initialValue = 0.0f;
};

class ShapeGroup {
public:
    static void Describe(Platform::Type<ShapeGroup>& type);

    /// Eases the key with that ID to `value` and every other key to 0; a change time below 0 does nothing.
    void SetActive(int keyID, float value, float changeTime, MoveMethod method,
                   const Platform::AnimationCurve* curve);
    void SetActive(const std::string& keyLabel, float value, float changeTime, MoveMethod method,
                   const Platform::AnimationCurve* curve);
    void UpdateKeys();
    /// -1, or 0 for the value, when there is no active key or it is no longer in the list.
    int GetActiveKeyID() const;
    float GetActiveKeyValue() const;
    /// Writes the weights directly while a timeline holds the group; the easing resumes on release.
    void SetTimelineOverride(int keyID, int intensity);
    void SetTimelineOverride(int keyID_A, int intensityA, int keyID_B, int intensityB);
    void ReleaseTimelineOverride() { isTimelineOverride = false; }
    bool IsTimelineOverride() const { return isTimelineOverride; }
    /// The ID the next key added to this group gets.
    int NewKeyID() const;

    std::string label;
    int ID = 0;
    std::vector<ShapeKey> shapeKeys;
    Platform::Ref<Platform::MeshRenderer> smr;

private:
    template <class Matches>
    void Activate(Matches matches, float value, float changeTime, MoveMethod method,
                  const Platform::AnimationCurve* curve);
    const ShapeKey* ActiveKey() const;

    /// The active key's index in `shapeKeys`; -1 for none.
    int activeKey = -1;
    int activeKeyID = -1;
    float startTime = 0.0f;
    /// Seconds; 0 or less: the weights apply at once.
    float changeTime = 0.0f;
    Platform::AnimationCurve timeCurve;
    MoveMethod moveMethod{};
    bool isTimelineOverride = false;
};

class Shapeable : public Platform::Component {
    DESCRIBED(Shapeable, Platform::Component)

public:
    /// The one on the object, else the first on its children.
    static Shapeable* Find(Platform::SceneObject& object);

    ShapeGroup* GetGroup(int ID);
    ShapeGroup* GetGroup(const std::string& label);
    void SetActiveKey(int groupID, int keyID, float value, float changeTime, MoveMethod method,
                      const Platform::AnimationCurve* curve);
    void SetActiveKey(int groupID, const std::string& keyLabel, float value, float changeTime,
                      MoveMethod method, const Platform::AnimationCurve* curve);
    void DisableAllKeys(int groupID, float changeTime, MoveMethod method,
                        const Platform::AnimationCurve* curve);
    /// Eases blend shape `shapeIndex` alone to `target` (0..100) over `deltaTime` seconds.
    void Change(int shapeIndex, float target, float deltaTime);
    /// The mesh whose weights are set, from the object or its children; null, after one warning, without.
    Platform::MeshRenderer* Renderer();

    std::vector<ShapeGroup> shapeGroups;

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    Platform::Ref<Platform::MeshRenderer> renderer;
    bool rendererSought = false;
    bool isChanging = false;
    float targetShape = 0.0f;
    float actualShape = 0.0f;
    float originalShape = 0.0f;
    int shapeKey = 0;
    float startTime = 0.0f;
    float deltaTime = 0.0f;
};

} // namespace Tovel
