#pragma once
/// Looking up and down a place taller than the window shows. In a landscape window a place is shown at a
/// readable scale, so only part of its height is in view and the camera follows the player within the
/// picture. A drag across the scene moves that view up or down with the finger, so a hotspot far above the
/// floor, such as a clock or a lamp, can be brought into view and tapped; the view stays where it was left.
/// Where the whole height is in view, as on a phone held upright, there is nothing to move and a drag does
/// nothing; in either case a drag never walks the player. While she walks to a thing that was tapped the view
/// holds still, so that what was tapped stays under the finger. Until the first drag of a visit, a hint at
/// the view's top edge shows that more of the place stands above; a tap on it brings the top into view.
/// Wherever the view stands above her, her feet out of it, a hint at its foot points back down, and a tap on
/// it or on the place's lower edge brings the view back to her; so does the end of a talk or a use that
/// leaves her out of view, such as choosing the great clock's hour.

#include "game/features/picture_tap.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"

#include <optional>
#include <vector>

namespace Platform {
class SceneObject;
}

namespace Tovel {
class GameCamera2D;
class Hotspot;
enum class GameState : int;
} // namespace Tovel

namespace Quorrin {

/// A thing high up a place that some of its lines speak of, such as the great clock over the Terminal's
/// gates or the Sea Gate's arch.
struct LookSubject {
    static void Describe(Platform::Type<LookSubject>& type);

    /// The lines that speak of it.
    std::vector<int> lineIDs;
    /// Its top, in world units.
    float top = 0.0f;
};

class LookAround : public Platform::Component {
    DESCRIBED(LookAround, Platform::Component)

public:
    /// How far the view is moved above where the camera would put it, in world units.
    float Look() const { return look; }
    /// Whether the view stands wholly above her, none of her figure in it, as at the top of a tall place.
    bool LeftHerBehind() const { return leftHerBehind; }

    /// Shown at the top of the view, at one of `hintSpots`, in normal play while more of the picture stands
    /// above than the view holds, until the player first drags the view or taps the hint; none shows no hint.
    Platform::Ref<Platform::SceneObject> hintAbove;
    /// World units between the view's top edge and the hint's middle.
    float hintInset = 2.0f;
    /// Where along the view's top the hint above may stand, as shares of the width of the painting in
    /// view, 0 its left end and 1 its right: the one it stands at while the hint there keeps off the markers
    /// on show, their names, her figure and `hintKeepsOff`, else the first that does, else the one that
    /// covers least of them. A hint at an end stands wholly on the painting.
    std::vector<float> hintSpots{0.5f};
    /// Things the painting shows that the hint above is not about and keeps off, in world units, as the
    /// departures board along the Terminal's top.
    std::vector<Platform::Rect> hintKeepsOff;

    /// Shown at the foot of the view, in the middle, in normal play while the view stands above her and her
    /// feet are out of it; none shows no hint.
    Platform::Ref<Platform::SceneObject> hintBelow;

    /// The things up the place that its lines speak of. While such a line shows and the thing's top stands
    /// above the view, the view glides up until it shows, as little as that takes, no higher than the
    /// place's top. Once the lines go on to something else, a view that still shows her whole holds for the
    /// rest of the talk, so that the talk keeps one view, and one that left her out glides back to it, or to
    /// where it stood; once play goes on, it glides back to where it stood.
    std::vector<LookSubject> subjects;

    /// Brings the top of the place into view, gliding there. The hint above goes while nothing more stands
    /// above, and comes back once the view is down again.
    void LookUp();
    /// Brings the view back down to her, gliding there, as the camera would follow her.
    void LookDown();

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    Tovel::GameCamera2D* camera = nullptr;
    float look = 0.0f;
    /// The camera's own vertical after-offset, which the look is added to.
    float authoredOffset = 0.0f;
    /// The look when the current drag began.
    float lookAtDragStart = 0.0f;
    bool dragging = false;
    /// Whether the look moved the view in the last frame, and so put the camera where it shows.
    bool steered = false;
    /// Whether the view was dragged in this visit: the hint above has done its work.
    bool dragged = false;
    /// Where the view is gliding after a tap on a hint, if anywhere.
    enum class Glide { None, Up, Down };
    Glide glide = Glide::None;
    /// The look the view stood at before it rose for a line about a thing up the place, while it is raised.
    std::optional<float> beforeSubject;
    /// The look the talk holds at after such a line, where the view still showed her whole.
    std::optional<float> talkView;
    /// Whether the view is on its way back from a thing that left her out, or from the talk's view.
    bool comingBack = false;
    /// The look that shows the subject of the line on show, if it is about one that stands above the view.
    std::optional<float> SubjectLook(float following) const;
    /// Whether the view is held where it stood as she set off to a thing that was tapped.
    bool holding = false;
    /// Where the view is held, as the camera's vertical offset.
    float heldView = 0.0f;
    /// Whether the last frame saw no walk to a thing: only a walk that starts in view holds it.
    bool free = false;
    /// The state the game was last in out of normal play: a talk or a use, or a pause in a menu.
    Tovel::GameState lastOutOfPlay{};
    bool wasInPlay = false;
    bool leftHerBehind = false;

    /// The looks, lowest first, at which her whole figure stands in view with a margin, for a view that
    /// follows her at `following`; none where she cannot be measured or is taller than the view.
    std::optional<Platform::Vector2> LooksShowingHer(float following) const;
    /// Glides the look towards `target` by this frame's share; true once it is there.
    bool GlideTowards(float target);
    /// Puts `hint` at the view's top or foot, `inset` from the edge, or hides it.
    void ShowHint(Platform::SceneObject* hint, bool shows, bool atTop);
    /// Where along the view's top the hint above stands, in world units: the spot it stood at, or else the
    /// first, at which `drawn`, the hint's parts put at `at`, keeps off the markers on show and her figure.
    float HintSpot(const Platform::Rect& view, const Platform::Rect& drawn, Platform::Vector3 at);
    /// The spot the hint above was last put at, among `hintSpots`.
    size_t hintSpot = 0;
    /// Kept between frames, so that placing the hint allocates nothing.
    std::vector<Platform::Rect> keptOff;
};

/// Which way a look hint points.
enum class LookWay { Up, Down };

/// A look hint's answer to a tap: a finger put down and lifted on its chevrons or its sign moves the view the
/// way the hint points instead of walking the player there. It stands on the hint, so it takes taps only
/// while the hint shows.
class LookHintTap : public Platform::Component {
    DESCRIBED(LookHintTap, Platform::Component)

public:
    /// The camera's look that the hint stands for.
    Platform::Ref<LookAround> lookAround;
    /// Up brings the top of the place into view. Down brings the view back to her, and takes a tap anywhere
    /// on the place's lower edge as well, the width of the painting and as high as the hint reaches.
    LookWay way = LookWay::Up;
    /// The sign among the hint's parts that stands for a thing up there, such as the great clock's, and that
    /// thing: a tap on the sign uses it as the view moves up to it, as a tap on its marker would. None for
    /// either leaves every part of the hint only moving the view.
    Platform::Ref<Platform::SceneObject> sign;
    Platform::Ref<Tovel::Hotspot> signFor;

protected:
    void OnUpdate() override;

private:
    PictureTap tap;

    /// Whether a screen point, in pixels from the bottom left, lies on the hint's chevrons or sign, or for
    /// the hint below on the place's lower edge.
    bool IsOnHint(Platform::Vector2 screenPoint) const;
    /// Whether a screen point lies on the sign.
    bool IsOnSign(Platform::Vector2 screenPoint) const;
};

} // namespace Quorrin
