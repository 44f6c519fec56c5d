#pragma once
/// A scene list attached to an area of the scene: it runs when a chosen object enters the area, stays
/// in it, or leaves it. The area is a box on the object, in the flat world of its x and y.

#include "actions/action_list.h"
#include "platform/base/math.h"

#include <string>
#include <vector>

namespace Platform {
class SceneObject;
}

namespace Tovel {

enum class TriggerDetects { Player, AnyObjectWithComponent, AnyObject, SetObject, AnyObjectWithTag };
enum class TriggerReacts { OnlyDuringGameplay, OnlyDuringCutscenes, DuringCutscenesAndGameplay };
enum class TriggerDetectionMethod { RigidbodyCollision, TransformPosition };

class Tovel_Trigger : public ActionList {
    DESCRIBED(Tovel_Trigger, ActionList)

public:
    /// One watched object of the point test.
    struct PositionDetectObject {
        PositionDetectObject() = default;
        explicit PositionDetectObject(Platform::SceneObject* object);
        /// -1 follows whoever is the current player.
        explicit PositionDetectObject(int playerID) : playerID(playerID) {}

        void OnTurnOff() { lastFrameWithin = false; }
        bool IsForObject(const Platform::SceneObject* object) const { return obToDetect == object; }
        void Process(Tovel_Trigger& trigger);
        static bool DetermineValidity(bool thisFrameWithin, bool lastFrameWithin, int triggerType);

        Platform::Ref<Platform::SceneObject> obToDetect;
        bool lastFrameWithin = false;
        int playerID = -2;
    };

    /// Fires without a detected object.
    void Interact() override;
    void Interact(Platform::SceneObject* collisionOb);
    bool IsObjectCorrect(Platform::SceneObject* object) const;
    bool CheckForPoint(Platform::Vector3 position) const;
    bool IsOn() const { return areaEnabled; }
    /// The state handler's per-frame call.
    void _Update();
    void TurnOn();
    void TurnOff();
    void AddObjectToDetect(Platform::SceneObject* object);
    void RemoveObjectToDetect(Platform::SceneObject* object);

    TriggerDetects detects = TriggerDetects::Player;
    Platform::Ref<Platform::SceneObject> obToDetect;
    std::string detectComponent;
    /// 0 fires on entering, 1 on every frame inside, 2 on leaving; anything else never.
    int triggerType = 0;
    bool cancelInteractions = false;
    TriggerReacts triggerReacts = TriggerReacts::OnlyDuringGameplay;
    TriggerDetectionMethod detectionMethod = TriggerDetectionMethod::RigidbodyCollision;
    bool detectsPlayer = true;
    bool detectsAllPlayers = false;
    std::vector<Platform::Ref<Platform::SceneObject>> obsToDetect;
    int sceneObjectParameterID = -1;
    /// The area, centred on the object and turned and scaled with it.
    Platform::Vector2 size{1.0f, 1.0f};
    Platform::Vector2 offset{0.0f, 0.0f};
    bool areaEnabled = true;

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    void InitTrigger();

    std::vector<PositionDetectObject> positionDetectObjects;
};

} // namespace Tovel
