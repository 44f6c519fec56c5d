#pragma once
/// The rectangle arithmetic and the view that the markers and the chill over the player's head share as they
/// find their places: everything in world units.

#include "platform/base/math.h"

#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "world/characters/player.h"

#include <optional>
#include <vector>

namespace Quorrin::MarkerGeometry {

/// How far to move the span [low, high] along one axis to lie within [min, max]; a span longer than the
/// room is centred on it.
float IntoSpan(float low, float high, float min, float max);

Platform::Rect Moved(const Platform::Rect& rect, Platform::Vector2 by);

bool Inside(const Platform::Rect& rect, const Platform::Rect& room);

/// How much of `rect` the other covers.
float OverlapArea(const Platform::Rect& rect, const Platform::Rect& other);

/// How much of `rect` the others cover, added up.
float CoveredArea(const Platform::Rect& rect, const std::vector<Platform::Rect>& others);

Platform::Rect Inset(const Platform::Rect& rect, float by);

/// What of the place shows, in world units: the main camera's view, less the dark bands that a view wider
/// or taller than the painting under the game camera shows past its edges.
std::optional<Platform::Rect> CameraView();

template <class Function>
void ForEachOtherCharacter(Function&& function) {
    Tovel::StateHandler* state = Tovel::KickStarter::stateHandler();
    if (!state) {
        return;
    }
    Tovel::Player* player = Tovel::KickStarter::player();
    state->Characters().ForEach([&](Tovel::Char& character) {
        if (&character != player) {
            function(character);
        }
    });
}

} // namespace Quorrin::MarkerGeometry
