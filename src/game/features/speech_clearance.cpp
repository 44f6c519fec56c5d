/*
 * Moves a panel aside while the box of a spoken line would cover it, and puts it back once the
 * line is gone. Each late update reads the panel's placement, works out which one the layout gave
 * it, finds the box on screen, and tries other places that clear the box, the parent's edges and
 * the characters' faces. The placement chosen is remembered, so that the next frame can tell this
 * component's own move from one made elsewhere.
 */
#include "game/features/speech_clearance.h"

#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "core/tovel_screen.h"
#include "game/features/landscape_layout.h"
#include "game/features/marker_placement.h"
#include "interface/dialog.h"
#include "interface/menus/menu.h"
#include "interface/player_menus.h"
#include "interface/speech/speech.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "world/characters/char.h"

#include <algorithm>
#include <array>
#include <vector>

namespace Quorrin {

using namespace Platform;

void SpeechClearance::Describe(Type<SpeechClearance>& type) {
    FIELDS(type, panel, menuName, boxPath, gap);
}
DEFINE_TYPE(SpeechClearance)

namespace {

// Compares exactly, with no tolerance: a placement read back must equal the one written to count
// as unchanged.
bool SamePlace(const RectPlacement& one, const RectPlacement& other) {
    return one.anchorMin == other.anchorMin && one.anchorMax == other.anchorMax && one.pivot == other.pivot &&
           one.anchoredPosition == other.anchoredPosition && one.sizeDelta == other.sizeDelta;
}

/// Where a placement with its anchors at one point puts a rectangle in a parent of `room`, in the parent's
/// units from its bottom left.
Rect PlacedIn(Vector2 room, const RectPlacement& place) {
    // The size delta is the full size only because both anchors meet. In a room of 800 by 600,
    // anchor (1, 0), position (-20, 20), pivot (1, 0) and size 200 by 100 give x from 580 to 780
    // and y from 20 to 120.
    Vector2 at = room * place.anchorMin + place.anchoredPosition;
    return {at.x - place.pivot.x * place.sizeDelta.x, at.y - place.pivot.y * place.sizeDelta.y,
            place.sizeDelta.x, place.sizeDelta.y};
}

/// Where a rectangle of an overlay canvas was drawn last, in pixels from the screen's bottom left.
Rect Drawn(const RectTransform& rect) {
    std::array<Vector3, 4> corners = rect.WorldCorners();
    return Rect::MinMax(std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y),
                        std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[2].y));
}

Rect Scaled(const Rect& rect, float scale) {
    return {rect.x * scale, rect.y * scale, rect.width * scale, rect.height * scale};
}

} // namespace

void SpeechClearance::OnLateUpdate() {
    RectTransform* parent = panel ? panel->ParentRectTransform() : nullptr;
    Canvas* canvas = panel ? panel->GetCanvas() : nullptr;
    // The scale is divided by further down, so it has to be above zero.
    if (!parent || !canvas || canvas->ScaleFactor() <= 0.0f) {
        return;
    }
    RectPlacement now = RectPlacement::Of(*panel);
    // A placement other than the last one written came from elsewhere and becomes the new home.
    // One that matches may be a shifted place, so the home kept earlier stands.
    if (!written || !SamePlace(now, *written)) {
        given = now;
    }
    // The box of a line on screen, in the panel's canvas units.
    std::optional<Rect> box;
    Tovel::Menu* menu = Tovel::PlayerMenus::GetMenuWithName(menuName);
    Canvas* lines = menu && menu->IsEnabled() ? menu->RuntimeCanvas() : nullptr;
    std::shared_ptr<Tovel::Speech> line = menu ? menu->GetSpeech() : nullptr;
    if (!line && Tovel::KickStarter::dialog()) {
        line = Tovel::KickStarter::dialog()->GetLatestSpeech();
    }
    Transform* found = lines && line && line->isAlive ? lines->GetTransform().Find(boxPath) : nullptr;
    if (auto* rect = found ? found->Owner().GetComponent<RectTransform>() : nullptr) {
        box = Scaled(Drawn(*rect), 1.0f / canvas->ScaleFactor());
    }
    // Overlap is tested at the home place, not where the panel is now. A panel already moved aside
    // no longer overlaps, and testing it there would send it back and forth every other frame.
    RectPlacement chosen = given;
    bool anchoredAtOnePoint = given.anchorMin == given.anchorMax;
    if (box && anchoredAtOnePoint && PlacedIn(parent->GetRect().size(), given).Overlaps(*box)) {
        Vector2 room = parent->GetRect().size();
        std::vector<RectPlacement> others;
        if (LandscapeLayout::IsLandscape(Tovel::TovelScreen::Size())) {
            // The band on the picture's other side, mirrored across the middle.
            RectPlacement across = given;
            // Anchor 0, pivot 0 and x 20 become anchor 1, pivot 1 and x -20: a panel 200 wide in a
            // room of 800 goes from 20–220 to 580–780.
            across.anchorMin.x = across.anchorMax.x = 1.0f - given.anchorMin.x;
            across.pivot.x = 1.0f - given.pivot.x;
            across.anchoredPosition.x = -given.anchoredPosition.x;
            others.push_back(across);
        } else {
            Rect at = PlacedIn(room, given);
            RectPlacement under = given;
            // With the box at 100–200, a gap of 10 and the panel at 150–190, under shifts it by
            // -100 to 50–90, and over by +60 to 210–250.
            under.anchoredPosition.y += box->yMin() - gap - at.yMax();
            RectPlacement over = given;
            over.anchoredPosition.y += box->yMax() + gap - at.yMin();
            others.push_back(under);
            others.push_back(over);
        }
        // Every face in view, in the panel's canvas units.
        std::vector<Rect> faces;
        Camera* camera = Tovel::KickStarter::CameraMain();
        Tovel::StateHandler* handler = Tovel::KickStarter::stateHandler();
        // Without a camera or handler the list stays empty, and only the box and the parent's
        // edges decide.
        if (camera && handler) {
            handler->Characters().ForEach([&](Tovel::Char& other) {
                if (std::optional<Rect> figure = FigureOf(other)) {
                    Rect face = HotSpotIconPlacement::FaceOf(*figure);
                    Vector3 low = camera->WorldToScreenPoint({face.xMin(), face.yMin(), 0.0f});
                    Vector3 high = camera->WorldToScreenPoint({face.xMax(), face.yMax(), 0.0f});
                    faces.push_back(
                        Scaled(Rect::MinMax(low.x, low.y, high.x, high.y), 1.0f / canvas->ScaleFactor()));
                }
            });
        }
        // The first place that fits wins, so under is preferred to over. If none fits, the panel
        // keeps its home place, overlap and all.
        for (const RectPlacement& other : others) {
            Rect at = PlacedIn(room, other);
            bool inside =
                at.xMin() >= 0.0f && at.yMin() >= 0.0f && at.xMax() <= room.x && at.yMax() <= room.y;
            bool clear =
                !at.Overlaps(*box) &&
                std::none_of(faces.begin(), faces.end(), [&](const Rect& face) { return at.Overlaps(face); });
            if (inside && clear) {
                chosen = other;
                break;
            }
        }
    }
    if (!SamePlace(now, chosen)) {
        chosen.ApplyTo(*panel);
    }
    written = chosen;
}

} // namespace Quorrin
