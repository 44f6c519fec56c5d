#pragma once
/// Where the speech box stands while play goes on under its line, and what becomes of a tap meant for the
/// box that lands where it stood a moment before.

#include "platform/base/math.h"
#include "platform/scene/component.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform {
class Camera;
class RectTransform;
} // namespace Platform

namespace Tovel {
class Conversation;
class Speech;
} // namespace Tovel

namespace Quorrin {

/// Sits on the speech box. Held upright, a line that play goes on under gives way to what the player may
/// tap next: the box comes down from the top, no further than it must, until it covers no thing that can
/// be tapped and no face, still above the speaker's head, or in the screen's upper half for narration;
/// where no such place is, it stays at the top. A line that holds play stays at the top, where every line
/// of a talk waits. So the last line of a talk, said as play comes back, can stand lower than the line
/// before it, and a player tapping quickly through the talk puts the next finger where the box was: for a
/// moment after the box comes up for a new line somewhere else, a tap where it stood, on the spot of the
/// tap before, does nothing, rather than reach the thing the box has just uncovered, such as the great
/// clock; so, for a line that answers an option just chosen, does one where the talk's lines stood. When that
/// new line is one play goes on under, the place the box left is its box's too for as long as the line is up,
/// and so is the spot of the finger that ended the line before: a tap there reads the line on as a tap on its
/// box does. And a line that goes by itself leaves both places, where it stood and where the line before it
/// stood, to do nothing for a moment more, since a finger may be on its way to end it.
class SpeechBoxRoom : public Platform::Component {
    DESCRIBED(SpeechBoxRoom, Platform::Component)

public:
    /// How far down, in the box's units, a box spanning [`bottom`, `top`] goes to clear every span of
    /// `covered`, with its foot kept at or above `lowest`: the least step that clears them all, or 0 where
    /// none does.
    static float StepDown(float bottom, float top, const std::vector<std::pair<float, float>>& covered,
                          float lowest, float clearance);

    /// The menu whose line the box shows.
    std::string menuName = "Subtitles";
    /// The room, in the box's units, kept under the box for its tail above the speaker's head, and between
    /// the box and what it gives way to.
    float tailRoom = 24.0f;
    float clearance = 12.0f;
    /// A voice with no figure, such as a radio, speaks from the thing it stands on: the box keeps above
    /// this many world units over where it stands.
    float voiceReach = 1.0f;
    /// Seconds, after the box comes up for a new line elsewhere, for which a tap where it stood does
    /// nothing; the tap must also follow the one before within as long, and a new line must come up within
    /// as long of the last one's going, for the place to count.
    float guardSeconds = 0.5f;
    /// How near, in the box's units, a tap falls to the one before for the guard to take it as the same
    /// finger tapping on.
    float sameSpot = 96.0f;
    /// Seconds for which, once a line play goes on under has gone by itself, a tap where it or the line
    /// before it stood does nothing.
    float goneSeconds = 1.5f;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    /// The line the box shows, as its labels find it; none while the menu is off or the line has ended.
    std::shared_ptr<Tovel::Speech> LineShown() const;
    /// Upright, lowers the box under a line that play goes on under until it covers no hotspot that is on
    /// and no one's face, or puts it back where the menu's layout has it.
    void GiveWay(Platform::RectTransform& box, Platform::Camera& camera, const Tovel::Speech* line);
    /// Keeps where the box was drawn, and arms the guard on it as the box comes up for another line.
    void Follow(Platform::RectTransform& box, const std::shared_ptr<Tovel::Speech>& line);
    /// Whether a screen point, in pixels from the bottom left, lies where the box stood and not on the box
    /// as it stands now, while the guard holds.
    bool Guarded(Platform::Vector2 screenPoint) const;
    void OnChoose(Tovel::Conversation* conversation, int optionID);
    /// Ends the line that a guarded tap read on, as its finger lifts.
    void EndOnLift();

    /// The height the layout gave the box, and the one it was last lowered to.
    float placedY = 0.0f;
    std::optional<float> loweredY;
    /// Kept between frames, so that giving way allocates nothing.
    std::vector<std::pair<float, float>> covered;

    /// The line last seen in the box, where the box was drawn for it, in pixels from the bottom left, and
    /// when it was last seen.
    std::weak_ptr<Tovel::Speech> lastLine;
    Platform::Rect lastPlace;
    double lastSeen = -1.0;
    /// Where a tap does nothing, until when.
    Platform::Rect guarded;
    double guardedUntil = -1.0;
    /// Whether the guard is a line's that play goes on under: it holds while the line is up and a little
    /// after, wherever the last tap was.
    bool guardsLine = false;
    /// When the line in the box came up.
    double lineCame = -1.0;
    /// When an option of a talk was last chosen.
    double chosen = -1.0;
    /// The line that a guarded tap reads on once its finger lifts.
    std::weak_ptr<Tovel::Speech> endsOnLift;
    /// Whether the finger on the screen went down where the guard holds: the touch is the guard's until it
    /// lifts.
    bool touchGuarded = false;
    /// Where the finger last went down, in pixels from the bottom left, and when.
    std::optional<Platform::Vector2> lastPress;
    double lastPressed = -1.0;
};

} // namespace Quorrin
