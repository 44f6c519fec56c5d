#pragma once
/// What the camera and character tracks' mixers share: which of a track's shots count this frame. A shot
/// counts when its behaviour is valid, its weight is above 0.0001 and the graph plays; a paused graph finds
/// nothing. The inputs are scanned in clip order and the scan stops at the second, so the earlier found
/// shot is P and the later L.

#include "platform/animation/timeline.h"

#include <vector>

namespace Tovel {

template <class Behaviour>
struct FoundShot {
    Behaviour* behaviour = nullptr;
    float weight = 0.0f;
    /// The input's index, for its time and duration.
    int input = -1;
};

template <class Behaviour>
std::vector<FoundShot<Behaviour>> FindShots(Platform::Playable& playable) {
    constexpr float foundWeight = 0.0001f;
    std::vector<FoundShot<Behaviour>> found;
    if (playable.Director().State() != Platform::PlayState::Playing) {
        return found;
    }
    for (int i = 0; i < playable.InputCount() && found.size() < 2; ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(playable.InputBehaviour(i));
        float weight = playable.InputWeight(i);
        if (behaviour && behaviour->IsValid() && weight > foundWeight) {
            found.push_back({behaviour, weight, i});
        }
    }
    return found;
}

} // namespace Tovel
