#pragma once
/// Lines spoken in the background of play, such as the reply that closes a talk: play goes on under them
/// at once, so they stay up long enough to be read, and a tap on their box goes no further than the box.

#include "platform/scene/component.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class RectTransform;
}

namespace Tovel {
class Speech;
}

namespace Quorrin {

/// Sits on a play scene's engine object. A line spoken in the background stays in the speech box for its
/// reading time, counted from when its last word shows, its speaker falling quiet once the words are out,
/// as after a line that waits for a tap. A tap on the box shows the rest of its words while they still
/// come, and else ends it with the skip sound; either way the touch reaches nothing under the box. A tap
/// anywhere else does what it touches and leaves the line up. The next line of the story, or the next
/// place, takes its place.
class BackgroundLines : public Platform::Component {
    DESCRIBED(BackgroundLines, Platform::Component)

public:
    /// Seconds a line of `letters` letters stays up at the least: `lookUp` to find the box, then the
    /// letters at `lettersPerSecond`.
    static float ReadingSeconds(int letters, float lettersPerSecond, float lookUp);

    /// The menu that shows the lines, and its speech box within its canvas.
    std::string menuName = "Subtitles";
    std::string boxPath = "Boundary/Box";
    /// Letters read in a second, by language: Japanese, then English.
    std::vector<float> lettersPerSecond{6.0f, 15.0f};
    float lookUpSeconds = 1.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    void OnStartSpeech(std::shared_ptr<Tovel::Speech> speech);
    void OnCompleteScroll(std::shared_ptr<Tovel::Speech> speech);
    /// Keeps a line up for at least its reading time from now, in the language shown.
    void KeepUpToRead(Tovel::Speech& speech) const;
    /// The background line the speech box shows, and the box; none while it shows no such line.
    std::shared_ptr<Tovel::Speech> LineInBox(Platform::RectTransform*& box) const;

    /// Whether the finger on the screen went down on the box: its touch is the box's until it lifts.
    bool touchOnBox = false;
};

} // namespace Quorrin
