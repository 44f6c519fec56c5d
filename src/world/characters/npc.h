#pragma once
/// A character that is not played: it can follow another character and step out of the player's way.

#include "world/characters/char.h"

namespace Tovel {

struct NPCData;

class NPC : public Char {
    DESCRIBED(NPC, Char)

public:
    void _Update() override;
    /// Starts following `followTarget`, re-routing every `followFrequency` seconds while farther than
    /// `followDistance`, and running beyond `followDistanceMax`.
    void FollowAssign(Char* followTarget, bool followTargetIsPlayer, float followFrequency,
                      float followDistance, float followDistanceMax, bool faceWhenIdle,
                      bool followRandomDirection, bool followAcrossScenes);
    void StopFollowing();
    /// Fills the character's part of its remembered record.
    NPCData SaveData(NPCData npcData) const;
    void LoadData(NPCData npcData);

    bool moveOutOfPlayersWay = false;
    /// Set while the character is stepping out of the player's way.
    bool isEvadingPlayer = false;
    float minPlayerDistance = 1.0f;
    Platform::Ref<Char> followTarget;
    bool followTargetIsPlayer = false;
    float followFrequency = 2.0f;
    float followDistance = 1.0f;
    float followDistanceMed = 1.0f;
    float followDistanceMax = 15.0f;
    bool followFaceWhenIdle = false;
    bool followRandomDirection = false;
    bool followAcrossScenes = false;
    /// The layers the character's object takes when its hotspot side is switched on and off, from the
    /// settings when it is created.
    std::string LayerOn;
    std::string LayerOff;

protected:
    void OnCreate() override;
    void FollowUpdate();

private:
    void FollowMove();
    /// Steps an idle character away from a player that comes nearer than `minPlayerDistance`.
    void EvadeUpdate();
    float followUpdateTimer = 0.0f;
};

} // namespace Tovel
