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
    /// Seconds with nothing a player could see changing, taps or not, before the game counts as stuck,
    /// unless the command line gives others: five minutes, longer than any scene the story plays by itself
    /// and far longer than random taps take to set something going in play.
    static constexpr int DefaultPatienceSeconds = 5 * 60;
    /// A paused menu, or a document open over play, waits for the player as play does, but its way out is
    /// often one small button that random taps take long to find: it is given this many times the patience.
    static constexpr int MenuPatienceFactor = 4;
    /// Frames between two reports of the heap: five seconds of play.
    static constexpr int ReportFrames = 300;

    /// `patienceSeconds` of game time with nothing changing make the game stuck.
    explicit Monkey(uint32_t seed, int patienceSeconds = DefaultPatienceSeconds);

    /// Feeds this frame's part of the gesture under way, or starts the next one, on a screen of `screen`
    /// pixels. Called before the frame runs.
    void Play(Platform::InputState& input, Platform::Vector2 screen);
    /// Looks at the game after frame `frame`: logs an error once nothing has changed for the patience
    /// (`MenuPatienceFactor` times as long in a paused menu or a document), in play as in a cutscene, and
    /// every `ReportFrames` frames an info line "monkey: frame F scene S state G heap B still U", U the
    /// frames since anything last changed.
    void Watch(int frame);

    /// Bytes the allocator holds for the program now.
    static uint64_t HeapInUse();

private:
    enum class Gesture { Rest, Tap, Press, Drag };

    void Begin(Platform::InputState& input, Platform::Vector2 screen);
    Platform::Vector2 RandomPoint(Platform::Vector2 screen);
    /// What a player could see change: the scene, the game state, where the player stands and the global
    /// variables' values.
    std::string Fingerprint() const;

    std::mt19937 random;
    Gesture gesture = Gesture::Rest;
    int framesLeft = 0;
    int framesTotal = 0;
    Platform::Vector2 from{0.0f};
    Platform::Vector2 to{0.0f};
    int64_t finger = 0;

    int stuckFrames;
    std::string lastFingerprint;
    /// The game state seen on the last frame, looked at every frame: a short cutscene that a tap set off
    /// may start and end between two fingerprints.
    int lastState = -1;
    int unchangedFrames = 0;
    bool reportedStuck = false;
};

} // namespace App
