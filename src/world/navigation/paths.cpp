/*
 * Holds a walker's route as a list of points and answers which node comes next, how long a stretch
 * is and where the route ends. Creation pins node 0 to the object's position, while BuildNavPath
 * replaces the whole list with a one-way route and drops the commands tied to the old nodes.
 * GetNextNode decides the order of the walk, with -1 for its end, and WillStopAtNextNode rests on
 * it. A NodeCommand passes the walker to an action list as a parameter.
 */
#include "world/navigation/paths.h"

#include "actions/action_list.h"
#include "actions/action_list_asset.h"
#include "actions/action_parameter.h"
#include "core/scene_settings.h"
#include "core/tovel_debug.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/constant_id.h"

namespace Tovel {

void NodeCommand::Describe(Platform::Type<NodeCommand>& type) {
    FIELDS(type, cutscene, actionListAsset, pausesCharacter, parameterID);
}

void NodeCommand::SetParameter(ActionListSource source, Platform::SceneObject* object) {
    if (source == ActionListSource::InScene) {
        Cutscene* list = cutscene.Get();
        if (!list) {
            return;
        }
        // The default of -1 fails this test, so the list runs without being told who the walker
        // is.
        if (parameterID >= 0 && parameterID < list->NumParameters()) {
            if (ActionParameter* parameter = list->GetParameter(parameterID)) {
                parameter->SetValue(object);
            }
        }
        if (!pausesCharacter) {
            list->Interact();
        }
        return;
    }
    ActionListAsset* asset = actionListAsset.Get();
    if (!asset) {
        return;
    }
    if (parameterID >= 0 && parameterID < asset->NumParameters()) {
        if (ActionParameter* parameter = asset->GetParameter(parameterID)) {
            // An asset outlives the scene, so the character goes by its constant ID.
            ConstantID* id = object ? object->GetComponent<ConstantID>() : nullptr;
            if (object && !id) {
                TovelDebug::LogWarning(object->name + " requires a ConstantID script component!");
            }
            // Without a ConstantID the parameter is still set, with 0 as the ID.
            parameter->SetValue(object, id ? id->constantID : 0);
        }
    }
    if (!pausesCharacter) {
        asset->Interact();
    }
}

void Paths::Describe(Platform::Type<Paths>& type) {
    FIELDS(type, nodes, nodeCommands, commandSource, pathType, pathSpeed, teleportToStart, affectY,
           nodePause);
}
DEFINE_TYPE(Paths)

void Paths::OnCreate() {
    if (nodePause < 0.0f) {
        nodePause = 0.0f;
    }
    Platform::Vector3 position = GetTransform().Position();
    if (nodes.empty()) {
        nodes.push_back(position);
    } else {
        nodes[0] = position;
    }
}

int Paths::GetNextNode(int currentNode, int prevNode, bool playerControlled, Tovel_PathType lockedPathType) {
    const int count = static_cast<int>(nodes.size());
    // This also keeps the random draw below from looping for ever, since a single node could never
    // differ from the current one.
    if (count <= 1) {
        return -1;
    }
    const int last = count - 1;
    // With four nodes and a Loop lock, backwards from 0 gives 3 and forwards from 3 gives 0; with
    // any other lock both give -1.
    if (playerControlled) {
        if (pathType == Tovel_PathType::ReverseOnly) {
            if (currentNode > 0) {
                return currentNode - 1;
            }
            return lockedPathType == Tovel_PathType::Loop ? last : -1;
        }
        if (currentNode < last) {
            return currentNode + 1;
        }
        return lockedPathType == Tovel_PathType::Loop ? 0 : -1;
    }
    switch (pathType) {
    case Tovel_PathType::Loop:
        return currentNode >= last ? 0 : currentNode + 1;
    case Tovel_PathType::PingPong:
        // A higher previous node means the walk is heading down. With nodes 0 to 3, arriving at 2
        // from 3 gives 1, and arriving at 0 from 1 turns round and gives 1.
        if (prevNode > currentNode) {
            return currentNode <= 0 ? 1 : currentNode - 1;
        }
        return currentNode >= last ? last - 1 : currentNode + 1;
    case Tovel_PathType::ForwardOnly:
        return currentNode >= last ? -1 : currentNode + 1;
    case Tovel_PathType::IsRandom: {
        int next = currentNode;
        // Draws until the node differs from the current one; prevNode plays no part, so the walk
        // may go straight back.
        while (next == currentNode) {
            next = random.Range(0, count);
        }
        return next;
    }
    case Tovel_PathType::ReverseOnly:
        return currentNode - 1 < 0 ? -1 : currentNode - 1;
    }
    return -1;
}

bool Paths::WillStopAtNextNode(int currentNode) {
    // For a valid node on a path of two or more, only ForwardOnly at the last node and ReverseOnly
    // at node 0 give -1. A random path spends a draw on the question, so the method changes state.
    return GetNextNode(currentNode, currentNode - 1, false, Tovel_PathType::ForwardOnly) == -1;
}

void Paths::BuildNavPath(const std::vector<Platform::Vector3>& pointData) {
    // An empty list leaves the old route and its settings untouched.
    if (pointData.empty()) {
        return;
    }
    affectY = false;
    pathType = Tovel_PathType::ForwardOnly;
    nodePause = 0.0f;
    Platform::Vector3 origin = GetTransform().Position();
    nodes.clear();
    nodes.push_back(origin);
    Platform::Vector3 offset = pointData[0] - origin;
    if (SceneSettings::IsEngine2D()) {
        // With the object at (1, 2, 5) and a first point of (1, 2, 0), the offset becomes zero and
        // the point is skipped; otherwise the route would open with a step to the same spot.
        offset.z = 0.0f;
    }
    size_t first = Platform::Math::Magnitude(offset) < 0.001f ? 1 : 0;
    for (size_t i = first; i < pointData.size(); i++) {
        nodes.push_back(pointData[i]);
    }
    nodeCommands.clear();
}

int Paths::GetNearestNode(Platform::Vector3 position) const {
    int nearest = -1;
    float best = 0.0f;
    for (int i = 0; i < static_cast<int>(nodes.size()); i++) {
        float distance = Platform::Math::Distance(nodes[i], position);
        // The first node is taken whatever its distance, and the strict comparison keeps the lower
        // of equally near ones. An empty path gives -1.
        if (nearest < 0 || distance < best) {
            nearest = i;
            best = distance;
        }
    }
    return nearest;
}

float Paths::GetLengthBetweenNodes(int a, int b) const {
    if (!IsValidNode(a) || !IsValidNode(b)) {
        return 0.0f;
    }
    // The order of the arguments does not matter: 3 and 1 add up the stretches 1 to 2 and 2 to 3.
    if (a > b) {
        std::swap(a, b);
    }
    float length = 0.0f;
    for (int i = a; i < b; i++) {
        length += Platform::Math::Distance(nodes[i], nodes[i + 1]);
    }
    return length;
}

float Paths::GetLengthToNode(int node) const {
    return GetLengthBetweenNodes(0, node);
}

float Paths::GetTotalLength() const {
    // An empty path asks for node -1, which is not valid, so its length is 0.
    return GetLengthBetweenNodes(0, static_cast<int>(nodes.size()) - 1);
}

Platform::Vector3 Paths::Destination() const {
    return nodes.empty() ? GetTransform().Position() : nodes.back();
}

} // namespace Tovel
