#pragma once
/// Where an arriving player is placed, and the camera it starts with. A scene may hold several: the
/// first that fits the scene the player came from is used, else the scene's default start.

#include "world/characters/marker.h"

#include <string>
#include <vector>

namespace Tovel {

class _Camera;
enum class ChooseSceneBy : int;

enum class PlayerStartActiveOption : int { NoLimit, ActivePlayerOnly, InactivePlayersOnly };

class PlayerStart : public Marker {
    DESCRIBED(PlayerStart, Marker)

public:
    PlayerStart();

    /// Puts the current player here, facing the marker's way, and starts the camera.
    void PlacePlayerAt();
    /// Makes the start camera the main camera's, at its target at once.
    void SetCameraOnStart();
    /// Whether this start fits the player arriving from its previous scene.
    bool MatchesPreviousScene(int playerID) const;
    /// The player's previous scene: the scene changer's without player switching, else from its record.
    std::string GetPlayerPreviousSceneName(int playerID) const;
    int GetPlayerPreviousSceneIndex(int playerID) const;

    ChooseSceneBy chooseSceneBy;
    /// A build index; below 0 matches no scene.
    int previousScene = 0;
    std::string previousSceneName;
    bool fadeInOnStart = false;
    float fadeSpeed = 0.5f;
    Platform::Ref<_Camera> cameraOnStart;
    std::vector<int> playerIDs;
    bool limitByPlayer = false;
    PlayerStartActiveOption limitByActive = PlayerStartActiveOption::NoLimit;
};

} // namespace Tovel
