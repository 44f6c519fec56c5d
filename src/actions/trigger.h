#pragma once
/// A scene list attached to a volume of the scene, the collider on its object: it runs when a chosen object
/// enters the volume, stays in it, or leaves it, as the physics world reports contacts or as a test of
/// watched objects' positions finds them each frame.

#include "actions/action_list.h"
#include "platform/base/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider2d.h"

#include <string>
#include <vector>

namespace Platform {
class SceneObject;
}

namespace Tovel {

class Player;

enum class TriggerDetects { Player, AnyObjectWithComponent, AnyObject, SetObject, AnyObjectWithTag };
enum class TriggerReacts { OnlyDuringGameplay, OnlyDuringCutscenes, DuringCutscenesAndGameplay };
enum class TriggerDetectionMethod { RigidbodyCollision, TransformPosition };

class Tovel_Trigger : public ActionList,
                      public Platform::TriggerListener,
                      public Platform::TriggerListener2D {
    DESCRIBED(Tovel_Trigger, ActionList)

public:
    /// One watched object of the point test.
    struct PositionDetectObject {
        PositionDetectObject() = default;
        explicit PositionDetectObject(Platform::SceneObject* object);
        explicit PositionDetectObject(Player& player);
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
    /// Whether the enabled collider holds the point: the flat one in x and y, else the solid one.
    bool CheckForPoint(Platform::Vector3 position) const;
    /// The solid collider's enabled state, else the flat one's; false without either.
    bool IsOn() const;
    /// The state handler's per-frame call: the point test of every watched object.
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

protected:
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDisable() override;
    void OnTriggerEnter(Platform::Collider& other) override { OnContact(0, other.Owner()); }
    void OnTriggerStay(Platform::Collider& other) override { OnContact(1, other.Owner()); }
    void OnTriggerExit(Platform::Collider& other) override { OnContact(2, other.Owner()); }
    void OnTriggerEnter2D(Platform::Collider2D& other) override { OnContact(0, other.Owner()); }
    void OnTriggerStay2D(Platform::Collider2D& other) override { OnContact(1, other.Owner()); }
    void OnTriggerExit2D(Platform::Collider2D& other) override { OnContact(2, other.Owner()); }

private:
    void InitTrigger();
    void Register();
    /// A contact report of kind `reportType` (0 enter, 1 stay, 2 exit), used by the contact method alone.
    void OnContact(int reportType, Platform::SceneObject& other);
    /// Turns the solid collider, else the flat one, on or off; false without either.
    bool SetColliderEnabled(bool state);
    bool WatchesEveryPlayer() const;
    void OnPlayerSpawn(Player* player);
    void OnPlayerRemove(Player* player);

    Platform::Ref<Platform::Collider2D> _collider2D;
    Platform::Ref<Platform::Collider> _collider;

    std::vector<PositionDetectObject> positionDetectObjects;
};

} // namespace Tovel
