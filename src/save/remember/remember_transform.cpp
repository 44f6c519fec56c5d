/*
 * Copies an object's placement into a `TransformData` and applies it again, in world or local
 * space as `transformSpace` says. A parent is saved as a character's hand, as an object with a
 * constant ID, or as none, and loading follows the same cases back. The parent is restored before
 * the placement, because local values are measured against it. Apart from this, `OnSpawn`
 * renumbers a run-time copy so that its identity stays distinct from the ones already in use.
 */
#include "save/remember/remember_transform.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/state_handler.h"
#include "core/tovel_debug.h"
#include "platform/base/math.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/constant_id_manager.h"
#include "save/level_data.h"
#include "save/level_storage.h"
#include "save/player_template_entry.h"
#include "world/characters/npc.h"
#include "world/characters/player.h"

#include <algorithm>
#include <limits>
#include <set>

namespace Tovel {

void RememberTransform::Describe(Platform::Type<RememberTransform>& type) {
    FIELDS(type, saveParent, saveScenePresence, linkedTemplateID, transformSpace, savePrevented);
}
DEFINE_TYPE(RememberTransform)

namespace {

Platform::Vector3 ToVector(float x, float y, float z) {
    return {x, y, z};
}

/// The nearest character above the object's parent, which may hold it in a hand.
Char* HoldingCandidate(const Platform::Transform& parent) {
    // The climb starts above the parent, so a parent that is itself the character is passed over
    // here. `SaveParent` can still record it by its own constant ID.
    for (Platform::Transform* above = parent.Parent(); above; above = above->Parent()) {
        if (Char* character = above->Owner().GetComponent<Char>()) {
            return character;
        }
    }
    return nullptr;
}

} // namespace

TransformData RememberTransform::SaveTransformData() {
    TransformData data;
    data.objectID = constantID;
    data.savePrevented = savePrevented;
    Platform::Transform& transform = Owner().GetTransform();
    Platform::Vector3 position = transform.Position();
    Platform::Vector3 rotation = transform.EulerAngles();
    // The world values read above stand unless local space is chosen. A character's facing
    // replaces the rotation in world space only.
    if (transformSpace == GlobalLocal::Local) {
        position = transform.LocalPosition();
        rotation = transform.LocalEulerAngles();
    } else if (const Char* character = Owner().GetComponent<Char>()) {
        // A character's logical facing, which its turning leads the drawn rotation towards.
        rotation = Platform::Math::EulerAngles(Platform::Math::LookRotation(character->TransformForward()));
    }
    data.LocX = position.x;
    data.LocY = position.y;
    data.LocZ = position.z;
    data.RotX = rotation.x;
    data.RotY = rotation.y;
    data.RotZ = rotation.z;
    // Scale is local in both spaces, matching the `SetLocalScale` call that restores it.
    Platform::Vector3 scale = transform.LocalScale();
    data.ScaleX = scale.x;
    data.ScaleY = scale.y;
    data.ScaleZ = scale.z;
    data.bringBack = saveScenePresence;
    // The template matters only for bringing a missing object back, so it is written as 0 when
    // presence is not kept.
    data.linkedTemplateID = saveScenePresence ? linkedTemplateID : 0;
    if (saveParent) {
        SaveParent(data);
    }
    return data;
}

void RememberTransform::SaveParent(TransformData& data) {
    Platform::Transform* parent = Owner().GetTransform().Parent();
    if (!parent) {
        // On loading, 0 without a player as holder means detach, provided `saveParent` is set.
        data.parentID = 0;
        return;
    }
    if (Char* holder = HoldingCandidate(*parent)) {
        auto* holderIdentity = holder->Owner().GetComponent<ConstantID>();
        // A player can be found again without a constant ID, as the current player or by player
        // ID. Any other character needs an ID that is not 0.
        bool identified = holder->IsPlayer() || (holderIdentity && holderIdentity->constantID != 0);
        Platform::Transform* left = holder->GetHandBone(Hand::Left);
        Platform::Transform* right = holder->GetHandBone(Hand::Right);
        // `parent` is not null here, so a hand bone the character lacks cannot match it.
        bool inHand = parent == left || parent == right;
        if (identified && inHand) {
            data.heldHand = parent == left ? Hand::Left : Hand::Right;
            // A value of -1 stands for whoever is the current player at load time. A real ID is
            // written only when switching is allowed and the holder is not the current player: if
            // player 2 holds the object while player 0 is active, 2 is stored and looked up by
            // template later.
            data.parentPlayerID = -1;
            if (holder->IsPlayer()) {
                data.parentIsPlayer = true;
                data.parentIsNPC = false;
                data.parentID = 0;
                SettingsManager* settings = KickStarter::settingsManager();
                bool switching = settings && settings->playerSwitching == PlayerSwitching::Allow;
                // The cast relies on the `IsPlayer()` test just above.
                auto* player = static_cast<Player*>(holder);
                if (switching && KickStarter::player() != player) {
                    data.parentPlayerID = player->ID;
                }
            } else {
                data.parentIsNPC = true;
                data.parentIsPlayer = false;
                data.parentID = holderIdentity->constantID;
            }
            return;
        }
    }
    // Reached also when a character is above but the parent is not one of its hand bones, or the
    // character cannot be identified. The direct parent's own ID then decides.
    auto* parentIdentity = parent->Owner().GetComponent<ConstantID>();
    if (parentIdentity && parentIdentity->constantID != 0) {
        data.parentID = parentIdentity->constantID;
        return;
    }
    data.parentID = 0;
    TovelDebug::LogWarning("Could not save " + Owner().name + "'s parent since it has no Constant ID", this);
}

void RememberTransform::LoadTransformData(const TransformData& data) {
    // The flag is restored even when it blocks the rest, so the object goes on being left out of
    // placement restores.
    savePrevented = data.savePrevented;
    if (savePrevented) {
        return;
    }
    // Must come before the placement: changing the parent afterwards would alter what the local
    // position, rotation and scale mean.
    LoadParent(data);
    Platform::Transform& transform = Owner().GetTransform();
    Platform::Vector3 position = ToVector(data.LocX, data.LocY, data.LocZ);
    Platform::Vector3 rotation = ToVector(data.RotX, data.RotY, data.RotZ);
    if (transformSpace == GlobalLocal::Global) {
        transform.SetPosition(position);
        transform.SetEulerAngles(rotation);
    } else {
        transform.SetLocalPosition(position);
        transform.SetLocalEulerAngles(rotation);
    }
    transform.SetLocalScale(ToVector(data.ScaleX, data.ScaleY, data.ScaleZ));
}

void RememberTransform::LoadParent(const TransformData& data) {
    Platform::SceneObject& object = Owner();
    if (data.parentIsPlayer) {
        Player* holder = KickStarter::player();
        if (data.parentPlayerID >= 0) {
            SettingsManager* settings = KickStarter::settingsManager();
            PlayerTemplateEntry* entry =
                settings ? settings->GetPlayerTemplate(data.parentPlayerID) : nullptr;
            holder = entry ? entry->GetSceneInstance(false) : nullptr;
        }
        if (holder) {
            if (Platform::Transform* bone = holder->GetHandBone(data.heldHand)) {
                object.GetTransform().SetParent(bone);
            }
        }
        // Returns even when no holder or bone was found. `parentID` is 0 for a player's hand, so
        // going on would reach the detaching step below and not keep the present parent.
        return;
    }
    if (data.parentID != 0) {
        ConstantID* found = ConstantID::GetComponent(data.parentID);
        // A saved parent that cannot be found leaves the object under its present one.
        if (!found) {
            return;
        }
        if (data.parentIsNPC) {
            NPC* npc = found->Owner().GetComponent<NPC>();
            // Mirrors `SaveParent`, which sets `parentIsNPC` only for a holder that is not a
            // player.
            if (npc && !npc->IsPlayer()) {
                if (Platform::Transform* bone = npc->GetHandBone(data.heldHand)) {
                    object.GetTransform().SetParent(bone);
                }
            }
            return;
        }
        object.GetTransform().SetParent(&found->Owner().GetTransform());
        return;
    }
    // An object that does not track its parent keeps the one it has.
    if (saveParent) {
        object.GetTransform().SetParent(nullptr);
    }
}

void RememberTransform::OnSpawn() {
    if (linkedTemplateID == 0) {
        return;
    }
    // A number that no live identity and no stored record uses, so the copy can neither take over nor be
    // taken for a saved or an authored object.
    std::set<int> used;
    if (StateHandler* stateHandler = KickStarter::stateHandler()) {
        for (ConstantID* identity : stateHandler->GetConstantIDManager().ConstantIDs().Members()) {
            used.insert(identity->constantID);
        }
    }
    if (LevelStorage* storage = KickStarter::levelStorage()) {
        storage->CollectStoredIDs(used);
    }
    // The set is sorted, so its last element is the largest. The floor of 0 keeps new IDs
    // positive: used IDs 3 and 8 lead to 9, while an empty set or only negative IDs lead to 1.
    int highest = used.empty() ? 0 : std::max(0, *used.rbegin());
    int newID = highest + 1;
    if (highest == std::numeric_limits<int>::max()) {
        newID = 1;
        while (used.count(newID) > 0) {
            ++newID;
        }
    }
    // An object can carry several identities, this component among them, and all get the same
    // number so that they go on naming one object.
    for (ConstantID* identity : Owner().GetComponents<ConstantID>()) {
        identity->constantID = newID;
    }
    TovelDebug::Log("Spawned new instance of " + Owner().name + ", given new ID: " + std::to_string(newID),
                    this);
}

} // namespace Tovel
