#pragma once
/// A list of points in the world that a character walks, one after another. Node 0 is always the path
/// object's own position. Every character also carries one as its own route, which the navigation
/// engine's answers are written into.

#include "platform/base/math.h"
#include "platform/scene/component.h"

#include <vector>

namespace Platform {
class SceneObject;
}

namespace Tovel {

class ActionListAsset;
class Cutscene;
enum class ActionListSource : int;

enum class Tovel_PathType : int { Loop, PingPong, ForwardOnly, IsRandom, ReverseOnly };
enum class PathSpeed : int { Walk, Run };

/// What a character starts when it reaches one node.
struct NodeCommand {
    static void Describe(Platform::Type<NodeCommand>& type);

    /// Points the command's list at the character, and starts the list now unless it pauses the walk.
    void SetParameter(ActionListSource source, Platform::SceneObject* object);

    /// The list it runs: the scene list for a path whose commands are in the scene, else the asset.
    Platform::Ref<Cutscene> cutscene;
    Platform::Ref<ActionListAsset> actionListAsset;
    bool pausesCharacter = true;
    int parameterID = -1;
};

class Paths : public Platform::Component {
    DESCRIBED(Paths, Platform::Component)

public:
    /// The node after `currentNode`, or -1 where the path ends. A player on a locked path follows
    /// `lockedPathType` forwards (backwards for ReverseOnly) instead of the path's own type.
    int GetNextNode(int currentNode, int prevNode, bool playerControlled,
                    Tovel_PathType lockedPathType = Tovel_PathType::ForwardOnly);
    bool WillStopAtNextNode(int currentNode);
    /// Makes the path a one-way route from its own position through the points. A first point within
    /// 0.001 of that position is left out (x and y only in 2D scenes).
    void BuildNavPath(const std::vector<Platform::Vector3>& pointData);
    int GetNearestNode(Platform::Vector3 position) const;
    float GetLengthToNode(int node) const;
    float GetLengthBetweenNodes(int a, int b) const;
    float GetTotalLength() const;
    /// The last node; the path's position when it has none.
    Platform::Vector3 Destination() const;
    Platform::Transform& Transform() const { return GetTransform(); }
    bool IsValidNode(int node) const { return node >= 0 && node < static_cast<int>(nodes.size()); }

    std::vector<Platform::Vector3> nodes;
    std::vector<NodeCommand> nodeCommands;
    ActionListSource commandSource{};
    Tovel_PathType pathType = Tovel_PathType::ForwardOnly;
    PathSpeed pathSpeed = PathSpeed::Walk;
    bool teleportToStart = false;
    bool affectY = false;
    float nodePause = 0.0f;

protected:
    void OnCreate() override;

private:
    Platform::Random random;
};

} // namespace Tovel
