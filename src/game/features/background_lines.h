#pragma once
/// Lines spoken in the background of play, such as her word on coming into a place: play goes on under them
/// at once, so they stay up long enough to be read, and a tap on their box, or on the thing whose line it
/// is, goes no further.

#include "platform/base/math.h"
#include "platform/object/object.h"
#include "platform/scene/component.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class RectTransform;
}

namespace Tovel {
struct Button;
class Hotspot;
class Speech;
} // namespace Tovel

namespace Quorrin {

/// Sits on a play scene's engine object. A line spoken in the background stays in the speech box for its
/// reading time, counted from when its last word shows, its speaker falling quiet once the words are out,
/// as after a line that waits for a tap. A tap on the box shows the rest of its words while they still
/// come, and else ends it with the skip sound; either way the touch reaches nothing under the box. So does
/// a tap on the thing whose use said the line, such as the lanterns after their word: the player taps it
/// again to read on, and it does not start over, with the line again from its first letter. A tap anywhere
/// else does what it touches and leaves the line up. The next line of the story, or the next place, takes
/// its place.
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
    void OnHotspotInteract(Tovel::Hotspot* hotspot, Tovel::Button* button);
    /// Whether a point of the screen, in pixels from the bottom left, picks the thing whose use said `line`,
    /// as a tap there would: on its marker, or on its picking area with no nearer thing's over it.
    bool OnSayer(const Tovel::Speech& line, Platform::Vector2 screenPoint) const;
    void OnCompleteScroll(std::shared_ptr<Tovel::Speech> speech);
    /// Keeps a line up for at least its reading time from now, in the language shown.
    void KeepUpToRead(Tovel::Speech& speech) const;
    /// The background line the speech box shows, and the box; none while it shows no such line.
    std::shared_ptr<Tovel::Speech> LineInBox(Platform::RectTransform*& box) const;

    /// Whether the finger on the screen went down on the box: its touch is the box's until it lifts.
    bool touchOnBox = false;
    /// The thing last used, and the line said in the background since, with the thing whose use said it.
    Platform::Ref<Tovel::Hotspot> used;
    std::weak_ptr<Tovel::Speech> saidLine;
    Platform::Ref<Tovel::Hotspot> sayer;
};

} // namespace Quorrin
