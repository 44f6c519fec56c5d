#include "game/features/speaker_tab.h"

#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "core/tovel_screen.h"
#include "game/features/chill_placement.h"
#include "game/features/landscape_layout.h"
#include "game/features/marker_placement.h"
#include "interface/dialog.h"
#include "interface/hotspots/hotspot.h"
#include "interface/menus/menu.h"
#include "interface/player_menus.h"
#include "interface/speech/speech.h"
#include "platform/render/camera.h"
#include "platform/render/render_assets.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_text.h"
#include "world/characters/char.h"
#include "world/characters/player.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>

namespace Quorrin {

using namespace Platform;

void SpeakerTab::Describe(Type<SpeakerTab>& type) {
    FIELDS(type, speaker, tab);
}
DEFINE_TYPE(SpeakerTab)

void SpeakerTab::OnLateUpdate() {
    if (!speaker || !tab) {
        return;
    }
    bool named = !speaker->text.empty();
    if (tab->Enabled() != named) {
        tab->SetEnabled(named);
    }
}

void SpeechTail::Describe(Type<SpeechTail>& type) {
    FIELDS(type, menuName, tail, towardsRight, towardsLeft, reaching, inset, sideInsets, sideThickness,
           sideOverlap, shortest, shortOfFace, reach, farthest, faceDepth, narrowest, headDepth, headRoom,
           voiceReach);
}
DEFINE_TYPE(SpeechTail)

float SpeechTail::MiddleX(float speakerX, float boxWidth, float inset, float reach, bool& towardsLeft) {
    towardsLeft = speakerX < boxWidth * 0.5f;
    if (boxWidth < inset * 2.0f) {
        return boxWidth * 0.5f;
    }
    float middle = towardsLeft ? speakerX + reach : speakerX - reach;
    return std::clamp(middle, inset, boxWidth - inset);
}

float SpeechTail::DegreesTo(Vector2 root, Vector2 target) {
    Vector2 way = target - root;
    return glm::degrees(std::atan2(-way.y, -way.x));
}

bool SpeechTail::NearerLeft(float speakerX, float middleX, bool otherwise) {
    if (std::fabs(speakerX - middleX) < 1.0f) {
        return otherwise;
    }
    return speakerX < middleX;
}

namespace {

/// Where the speaker's frames mark their face with a child "Face", as a cat's at the end of her figure she
/// faces: it turns with the frames. A figure that stands upright has its face at the top middle, unmarked.
std::optional<Vector3> MarkedFace(Tovel::Char& speaker) {
    SceneObject* frames = speaker.spriteChild ? speaker.spriteChild.Get() : &speaker.Owner();
    SceneObject* face = frames ? frames->FindChild("Face") : nullptr;
    if (!face) {
        return std::nullopt;
    }
    return face->GetTransform().Position();
}

/// A point `depth` of the speaker's figure below its top, over their face; or where a voice with no
/// figure stands.
Vector3 SpeakerPoint(Tovel::Char& speaker, float depth) {
    if (std::optional<Rect> figure = FigureOf(speaker)) {
        std::optional<Vector3> face = MarkedFace(speaker);
        if (face && depth > 0.0f) {
            return *face;
        }
        return {face ? face->x : figure->center().x, figure->yMax() - figure->height * depth, 0.0f};
    }
    return speaker.GetTransform().Position();
}

/// The speaker's face on the screen: round its mark, else the top quarter of their figure, less its sides;
/// for a voice with no figure, the thing it speaks from, `voiceReach` world units round where it stands.
std::optional<Rect> FaceOnScreen(Tovel::Char& speaker, Camera& camera, float voiceReach) {
    std::optional<Rect> figure = FigureOf(speaker);
    if (!figure) {
        Vector3 at = speaker.GetTransform().Position();
        Vector3 low = camera.WorldToScreenPoint({at.x - voiceReach, at.y - voiceReach, 0.0f});
        Vector3 high = camera.WorldToScreenPoint({at.x + voiceReach, at.y + voiceReach, 0.0f});
        return Rect::MinMax(low.x, low.y, high.x, high.y);
    }
    if (std::optional<Vector3> face = MarkedFace(speaker)) {
        // A head about two fifths of the figure's height across.
        float half = figure->height * 0.2f;
        Vector3 low = camera.WorldToScreenPoint({face->x - half, face->y - half, 0.0f});
        Vector3 high = camera.WorldToScreenPoint({face->x + half, face->y + half, 0.0f});
        return Rect::MinMax(low.x, low.y, high.x, high.y);
    }
    float middle = figure->center().x;
    Vector3 low = camera.WorldToScreenPoint(
        {middle - figure->width * 0.3f, figure->yMax() - figure->height * 0.25f, 0.0f});
    Vector3 high = camera.WorldToScreenPoint({middle + figure->width * 0.3f, figure->yMax(), 0.0f});
    return Rect::MinMax(low.x, low.y, high.x, high.y);
}

/// Where along the way from `from` to `to`, as a share of it, the way first enters `box`: 0 when it starts
/// inside, 1 when it never enters.
float Entry(Vector2 from, Vector2 to, const Rect& box) {
    float enter = 0.0f;
    float leave = 1.0f;
    Vector2 way = to - from;
    for (int axis = 0; axis < 2; ++axis) {
        float start = from[axis];
        float step = way[axis];
        float low = axis == 0 ? box.xMin() : box.yMin();
        float high = axis == 0 ? box.xMax() : box.yMax();
        if (std::fabs(step) < 1e-6f) {
            if (start < low || start > high) {
                return 1.0f;
            }
            continue;
        }
        float a = (low - start) / step;
        float b = (high - start) / step;
        enter = std::max(enter, std::min(a, b));
        leave = std::min(leave, std::max(a, b));
    }
    return enter <= leave ? enter : 1.0f;
}

} // namespace

void SpeechTail::OnLateUpdate() {
    if (!tail) {
        return;
    }
    // The line the menu shows, as its labels find it: its own, else the latest.
    Tovel::Menu* menu = Tovel::PlayerMenus::GetMenuWithName(menuName);
    std::shared_ptr<Tovel::Speech> line = menu ? menu->GetSpeech() : nullptr;
    if (!line && Tovel::KickStarter::dialog()) {
        line = Tovel::KickStarter::dialog()->GetLatestSpeech();
    }
    Tovel::Char* speaker = line && line->isAlive ? line->speaker() : nullptr;
    Camera* camera = Tovel::KickStarter::CameraMain();
    auto* rect = tail->GetComponent<RectTransform>();
    RectTransform* box = rect ? rect->ParentRectTransform() : nullptr;
    if (box) {
        FollowLayout(*box);
        if (camera) {
            // Play goes on under a line said in the background, and the next tap may be for what it hides.
            Tovel::StateHandler* handler = Tovel::KickStarter::stateHandler();
            bool playGoesOn =
                line && line->isAlive && line->isBackground && handler && handler->IsInGameplay();
            ClearHeads(*box, *camera, speaker, playGoesOn);
        }
    }
    // Under the box the tail stands over the top of the head; beside it, it points at the face.
    Vector2 local;
    Vector3 top;
    Vector3 middle;
    bool points = speaker && camera && box;
    if (points) {
        top = camera->WorldToScreenPoint(SpeakerPoint(*speaker, 0.0f));
        middle = camera->WorldToScreenPoint(SpeakerPoint(*speaker, faceDepth));
        // A speaker whose face is out of the view, as when the view has gone up to what she looks at, gets
        // no tail: it would run off the picture to no one the player sees.
        Vector3 seen = camera->WorldToViewportPoint(SpeakerPoint(*speaker, faceDepth));
        bool inView = seen.x >= 0.0f && seen.x <= 1.0f && seen.y >= 0.0f && seen.y <= 1.0f;
        points = inView && box->ScreenPointToLocal({top.x, top.y}, nullptr, local);
    }
    Rect area = box ? box->GetRect() : Rect{};
    bool side = points && reaching && (local.x < area.xMin() || local.x > area.xMax());
    if (points && !side) {
        // A box far over the speaker's head, as one at the top of a phone held upright, shows no tail: one
        // ending over the picture between would read as pointing at whatever it ends on, and the name plate
        // says who speaks.
        RectPlacement under = beside ? authored : RectPlacement::Of(*rect);
        float tip = area.yMin() + under.anchoredPosition.y - under.pivot.y * under.sizeDelta.y;
        points = tip - local.y <= farthest;
    }
    if (tail->Enabled() != points) {
        tail->SetEnabled(points);
    }
    if (!points) {
        return;
    }
    HangBeside(*rect, side);
    if (!side) {
        bool lower = false;
        rect->anchoredPosition.x = MiddleX(local.x - area.xMin(), area.width, inset, reach, lower);
        Ref<Sprite> picture = lower ? towardsLeft : towardsRight;
        if (picture && tail->sprite.Get() != picture.Get()) {
            tail->sprite = picture;
        }
        return;
    }
    // The box stands in the band nearer the speaker, so that the tail is short and crosses nothing on its
    // way; one standing at the picture's middle keeps the band it has.
    bool onLeft = box->anchoredPosition.x < 0.0f;
    bool left = NearerLeft(middle.x, Tovel::TovelScreen::Size().x * 0.5f, onLeft);
    StandOnLeft(*box, left);
    bool clear = false;
    std::optional<Reaching> best = Route(*box, *speaker, *camera, {middle.x, middle.y}, clear);
    if (!clear) {
        // Where whom they talk to stands between the speaker and that band, the box stands in the other
        // band, if a way from there keeps off everyone: a long tail is better than one over a face.
        StandOnLeft(*box, !left);
        bool otherClear = false;
        std::optional<Reaching> other = Route(*box, *speaker, *camera, {middle.x, middle.y}, otherClear);
        if (other && otherClear) {
            best = other;
        } else {
            StandOnLeft(*box, left);
        }
    }
    if (!best) {
        tail->SetEnabled(false);
        return;
    }
    rect->anchoredPosition = best->root;
    rect->sizeDelta = {best->length, sideThickness};
    rect->GetTransform().SetLocalRotation(Math::Euler(0.0f, 0.0f, best->degrees));
    if (tail->sprite.Get() != reaching.Get()) {
        tail->sprite = reaching;
    }
}

std::optional<SpeechTail::Reaching> SpeechTail::Route(RectTransform& box, Tovel::Char& speaker,
                                                      Camera& camera, Vector2 middle, bool& clear) const {
    Vector2 face;
    if (!box.ScreenPointToLocal(middle, nullptr, face)) {
        return std::nullopt;
    }
    Rect area = box.GetRect();
    Vector2 target = face - area.min();
    bool toLeft = target.x < area.width * 0.5f;
    std::optional<Rect> faceBox = LocalBox(FaceOnScreen(speaker, camera, voiceReach), box);
    std::vector<Rect> heads = OtherHeads(speaker, camera, box);
    size_t people = heads.size();
    // What the place shows to be read, such as the transmitter's meter, the tail keeps off as it does a head.
    std::vector<Rect> painted;
    ChillClearArea::AddAll(painted);
    for (const Rect& world : painted) {
        Vector3 low = camera.WorldToScreenPoint({world.xMin(), world.yMin(), 0.0f});
        Vector3 high = camera.WorldToScreenPoint({world.xMax(), world.yMax(), 0.0f});
        if (std::optional<Rect> thing = LocalBox(Rect::MinMax(low.x, low.y, high.x, high.y), box)) {
            heads.push_back(*thing);
        }
    }
    // The root at the face's height, as far up or down the side as it goes. Where the way from there to the
    // face crosses another head, it aims lower or higher on the face, from the nearest height along the
    // side from which it does not.
    float lowest = sideInsets.x;
    float highest = area.height - sideInsets.y;
    float wanted = lowest <= highest ? std::clamp(target.y, lowest, highest) : area.height * 0.5f;
    float sideX = toLeft ? sideOverlap : area.width - sideOverlap;
    Reaching best = ReachFrom({sideX, wanted}, toLeft, target, faceBox);
    std::vector<Vector2> aims{target};
    if (faceBox) {
        aims.push_back({target.x, faceBox->yMin()});
        aims.push_back({target.x, faceBox->yMax()});
        // And the corners of the face's near side, for a way that passes under or over a head beside it.
        float nearX = toLeft ? faceBox->xMax() : faceBox->xMin();
        aims.push_back({nearX, faceBox->yMin()});
        aims.push_back({nearX, faceBox->yMax()});
    }
    // The other markers too, where some way does: first with them, then with the heads only.
    std::vector<Rect> markers = OtherMarkers(speaker, camera, box);
    Reaching straight = best;
    auto clearOf = [&](const Reaching& from, bool ofMarkers) {
        return !CrossesAny(from, heads) && !(ofMarkers && CrossesAny(from, markers));
    };
    // A way round a marker, aimed off the face's middle from another height, can end its tip on the face's
    // edge: it must keep short of the face as the way to the face's middle does.
    auto offFace = [&](const Reaching& from) {
        if (!faceBox) {
            return true;
        }
        float across = std::max({faceBox->xMin() - from.tip.x, 0.0f, from.tip.x - faceBox->xMax()});
        float up = std::max({faceBox->yMin() - from.tip.y, 0.0f, from.tip.y - faceBox->yMax()});
        return glm::length(Vector2(across, up)) >= headRoom * 0.5f;
    };
    bool found = false;
    for (bool ofMarkers : {true, false}) {
        if (found || (ofMarkers && markers.empty())) {
            continue;
        }
        if (clearOf(straight, ofMarkers)) {
            best = straight;
            found = true;
            break;
        }
        for (size_t aim = 0; aim < aims.size() && !found; ++aim) {
            for (float step = 0.0f; step <= highest - lowest && !found; step += headRoom) {
                for (float height : {wanted - step, wanted + step}) {
                    Reaching from = ReachFrom({sideX, height}, toLeft, aims[aim], faceBox);
                    if (height >= lowest && height <= highest && clearOf(from, ofMarkers) &&
                        (!ofMarkers || offFace(from))) {
                        best = from;
                        found = true;
                        break;
                    }
                }
            }
        }
    }
    clear = !CrossesAny(best, std::span<const Rect>(heads).first(people));
    return best;
}

std::optional<Rect> SpeechTail::LocalBox(std::optional<Rect> onScreen, RectTransform& box) {
    Vector2 low;
    Vector2 high;
    if (!onScreen || !box.ScreenPointToLocal({onScreen->xMin(), onScreen->yMin()}, nullptr, low) ||
        !box.ScreenPointToLocal({onScreen->xMax(), onScreen->yMax()}, nullptr, high)) {
        return std::nullopt;
    }
    Rect area = box.GetRect();
    return Rect::MinMax(std::min(low.x, high.x) - area.xMin(), std::min(low.y, high.y) - area.yMin(),
                        std::max(low.x, high.x) - area.xMin(), std::max(low.y, high.y) - area.yMin());
}

std::vector<Rect> SpeechTail::OtherHeads(Tovel::Char& speaker, Camera& camera, RectTransform& box) const {
    std::vector<Rect> heads;
    Tovel::StateHandler* handler = Tovel::KickStarter::stateHandler();
    if (!handler) {
        return heads;
    }
    handler->Characters().ForEach([&](Tovel::Char& other) {
        std::optional<Rect> figure = &other == &speaker ? std::nullopt : FigureOf(other);
        if (!figure) {
            return;
        }
        Vector3 low =
            camera.WorldToScreenPoint({figure->xMin(), figure->yMax() - figure->height * headDepth, 0.0f});
        Vector3 high = camera.WorldToScreenPoint({figure->xMax(), figure->yMax(), 0.0f});
        // Grown by a quarter of the tail's thickness at its root, about its half thickness where it tapers
        // past a head: its drawn edge keeps off the head as well as its line.
        if (std::optional<Rect> head = LocalBox(Rect::MinMax(low.x, low.y, high.x, high.y), box)) {
            float room = sideThickness * 0.25f;
            heads.push_back(Rect::MinMax(head->xMin() - room, head->yMin() - room, head->xMax() + room,
                                         head->yMax() + room));
        }
    });
    return heads;
}

std::vector<Rect> SpeechTail::OtherMarkers(Tovel::Char& speaker, Camera& camera, RectTransform& box) const {
    std::vector<Rect> markers;
    Tovel::StateHandler* handler = Tovel::KickStarter::stateHandler();
    if (!handler) {
        return markers;
    }
    // The speaker's own marker is on the thing picked on them, or, for a voice, on what it speaks from.
    Vector3 at = speaker.GetTransform().Position();
    Rect own = FigureOf(speaker).value_or(
        Rect::MinMax(at.x - voiceReach, at.y - voiceReach, at.x + voiceReach, at.y + voiceReach));
    handler->Hotspots().ForEach([&](Tovel::Hotspot& hotspot) {
        std::optional<Rect> area = hotspot.MarkerArea();
        if (!area || !hotspot.IsOn() || !hotspot.Owner().ActiveInHierarchy() ||
            hotspot.AreaBounds().Overlaps(own)) {
            return;
        }
        Vector3 low = camera.WorldToScreenPoint({area->xMin(), area->yMin(), 0.0f});
        Vector3 high = camera.WorldToScreenPoint({area->xMax(), area->yMax(), 0.0f});
        if (std::optional<Rect> marker = LocalBox(Rect::MinMax(low.x, low.y, high.x, high.y), box)) {
            markers.push_back(*marker);
        }
    });
    return markers;
}

SpeechTail::Reaching SpeechTail::ReachFrom(Vector2 side, bool toLeft, Vector2 target,
                                           const std::optional<Rect>& faceBox) const {
    // Inside the side by enough that the turned root's corners stay on the box.
    Reaching from;
    from.root = side;
    float degrees = DegreesTo(from.root, target);
    float inward = sideThickness * 0.5f * std::fabs(std::sin(glm::radians(degrees)));
    from.root.x += toLeft ? inward : -inward;
    from.degrees = DegreesTo(from.root, target);
    // The tip stops short of where the way to the face point enters the face, so that it points at the face
    // and does not lie on it.
    float reachable = glm::length(target - from.root);
    if (faceBox) {
        reachable *= Entry(from.root, target, *faceBox);
    }
    from.length = std::max(reachable - shortOfFace, std::min(shortest, reachable * 0.75f));
    float way = glm::length(target - from.root);
    from.tip = way > 0.0f ? from.root + (target - from.root) * (from.length / way) : from.root;
    return from;
}

bool SpeechTail::CrossesAny(const Reaching& from, std::span<const Rect> heads) {
    return std::any_of(heads.begin(), heads.end(),
                       [&](const Rect& head) { return Entry(from.root, from.tip, head) < 1.0f; });
}

void SpeechTail::ClearHeads(RectTransform& box, Camera& camera, Tovel::Char* speaker, bool clearsThings) {
    if (box.sizeDelta.x != narrowedWidth) {
        placedWidth = box.sizeDelta.x;
    }
    float width = placedWidth;
    Tovel::StateHandler* handler = Tovel::KickStarter::stateHandler();
    if (LandscapeLayout::IsLandscape(Tovel::TovelScreen::Size()) && handler) {
        Rect area = box.GetRect();
        // The side facing the picture is the one away from the pivot, which stays put.
        bool innerLeft = box.pivot.x >= 0.5f;
        auto giveWay = [&](const Rect& head) {
            Vector2 low;
            Vector2 high;
            Vector3 from = camera.WorldToScreenPoint({head.xMin(), head.yMin(), 0.0f});
            Vector3 to = camera.WorldToScreenPoint({head.xMax(), head.yMax(), 0.0f});
            if (!box.ScreenPointToLocal({from.x, from.y}, nullptr, low) ||
                !box.ScreenPointToLocal({to.x, to.y}, nullptr, high)) {
                return;
            }
            if (high.y <= area.yMin() || low.y >= area.yMax()) {
                return;
            }
            float inner = innerLeft ? area.xMax() - width : area.xMin() + width;
            if (innerLeft && low.x < area.xMax() && high.x + headRoom > inner) {
                width = std::min(width, area.xMax() - high.x - headRoom);
            } else if (!innerLeft && high.x > area.xMin() && low.x - headRoom < inner) {
                width = std::min(width, low.x - headRoom - area.xMin());
            }
        };
        handler->Characters().ForEach([&](Tovel::Char& other) {
            // A voice's head is the thing it speaks from; a voice that is not speaking has none.
            if (std::optional<Rect> figure = FigureOf(other)) {
                giveWay(Rect::MinMax(figure->xMin(), figure->yMax() - figure->height * headDepth,
                                     figure->xMax(), figure->yMax()));
            } else if (&other == speaker) {
                Vector3 at = other.GetTransform().Position();
                giveWay(
                    Rect::MinMax(at.x - voiceReach, at.y - voiceReach, at.x + voiceReach, at.y + voiceReach));
            }
        });
        // Nor, while play goes on under it, over a thing that can be tapped, which the player may want next.
        handler->Hotspots().ForEach([&](Tovel::Hotspot& hotspot) {
            if (clearsThings && hotspot.IsOn() && hotspot.Owner().ActiveInHierarchy()) {
                giveWay(hotspot.AreaBounds());
            }
        });
        width = std::max(width, std::min(narrowest, placedWidth));
    }
    if (box.sizeDelta.x != width) {
        box.sizeDelta.x = width;
    }
    narrowedWidth = width;
}

void SpeechTail::HangBeside(RectTransform& rect, bool side) {
    if (side == beside) {
        return;
    }
    if (side) {
        authored = RectPlacement::Of(rect);
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {0.0f, 0.0f};
        rect.pivot = {1.0f, 0.5f};
    } else {
        authored.ApplyTo(rect);
        rect.GetTransform().SetLocalRotation(Quaternion{1.0f, 0.0f, 0.0f, 0.0f});
    }
    beside = side;
}

void SpeechTail::FollowLayout(RectTransform& box) {
    bool moved = mirrored && (box.pivot.x != 1.0f - placedPivot || box.anchoredPosition.x != -placedX);
    if (moved) {
        // The layout has moved it since it was mirrored: across only, for a new picture's width, measured
        // from the pivot it put, or wholly, as for a turn of the window, with a pivot of its own.
        if (box.pivot.x != 1.0f - placedPivot) {
            placedPivot = box.pivot.x;
        }
        placedX = box.anchoredPosition.x;
        box.pivot.x = placedPivot;
        mirrored = false;
    } else if (!mirrored) {
        placedPivot = box.pivot.x;
        placedX = box.anchoredPosition.x;
    }
}

void SpeechTail::StandOnLeft(RectTransform& box, bool left) {
    bool across = box.anchorMin.x == 0.5f && box.anchorMax.x == 0.5f;
    bool mirror = across && left != (placedX < 0.0f);
    if (mirror == mirrored) {
        return;
    }
    box.pivot.x = mirror ? 1.0f - placedPivot : placedPivot;
    box.anchoredPosition.x = mirror ? -placedX : placedX;
    mirrored = mirror;
    // At once, so that a way from the box is measured from where it now stands.
    box.SyncSubtree();
}

} // namespace Quorrin
