#pragma once
/// A player made of dice, for soak tests: seeded taps, long presses and drags fed to the input layer as a
/// finger would make them, and a watch on the game that reports a state nothing ever leaves and the heap
/// in use. The same seed on the same content gives the same gestures.

#include "platform/base/math.h"

#include <cstdint>
#include <random>
#include <string>

namespace Platform {
class InputState;
}

namespace App {

class Monkey {
public:
    /// Frames outside play with nothing changing, taps or not, before the game counts as stuck: five
    /// minutes, longer than any scene the story plays by itself.
    static constexpr int StuckFrames = 5 * 60 * 60;
    /// The same for a paused menu, which waits for the player as play does but whose way out is often one
    /// small button that random taps take long to find: twenty minutes.
    static constexpr int StuckFramesInAMenu = 20 * 60 * 60;
    /// Frames between two reports of the heap: ten seconds of play.
    static constexpr int ReportFrames = 600;

    explicit Monkey(uint32_t seed);

    /// Feeds this frame's part of the gesture under way, or starts the next one, on a screen of `screen`
    /// pixels. Called before the frame runs.
    void Play(Platform::InputState& input, Platform::Vector2 screen);
    /// Looks at the game after frame `frame`: logs an error once the game has been stuck for
    /// `StuckFrames` (`StuckFramesInAMenu` in a paused menu), and every `ReportFrames` frames an info line
    /// "monkey: frame F scene S state G heap B".
    void Watch(int frame);

    /// Bytes the allocator holds for the program now.
    static uint64_t HeapInUse();

private:
    enum class Gesture { Rest, Tap, Press, Drag };

    void Begin(Platform::InputState& input, Platform::Vector2 screen);
    Platform::Vector2 RandomPoint(Platform::Vector2 screen);
    /// What a player could see change: the scene, the game state and the global variables' values.
    std::string Fingerprint() const;

    std::mt19937 random;
    Gesture gesture = Gesture::Rest;
    int framesLeft = 0;
    int framesTotal = 0;
    Platform::Vector2 from{0.0f};
    Platform::Vector2 to{0.0f};
    int64_t finger = 0;

    std::string lastFingerprint;
    int unchangedFrames = 0;
    bool reportedStuck = false;
};

} // namespace App
