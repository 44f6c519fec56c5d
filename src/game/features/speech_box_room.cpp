#include "game/features/speech_box_room.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "core/tovel_screen.h"
#include "game/features/landscape_layout.h"
#include "game/features/marker_placement.h"
#include "interface/dialog.h"
#include "interface/hotspots/hotspot.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu.h"
#include "interface/player_menus.h"
#include "interface/speech/speech.h"
#include "platform/render/camera.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "world/characters/char.h"

#include <algorithm>

namespace Quorrin {

using namespace Platform;

void SpeechBoxRoom::Describe(Type<SpeechBoxRoom>& type) {
    FIELDS(type, menuName, tailRoom, clearance, voiceReach, guardSeconds, sameSpot, goneSeconds);
    // Before the frame's input is read, so that a tap the guard takes is no tap on the scene; and in the
    // late update before the tail, which follows where the box stands.
    type.ExecutionOrder(-1);
}
DEFINE_TYPE(SpeechBoxRoom)

namespace {

double Now() {
    return Runtime::Current().time.unscaledTime;
}

/// Where a rectangle of a canvas was drawn last, in pixels from the screen's bottom left.
Rect OnScreen(const RectTransform& rect) {
    std::array<Vector3, 4> corners = rect.WorldCorners();
    Canvas* canvas = rect.GetCanvas();
    if (std::optional<CameraView> camera = canvas ? canvas->EventCamera() : std::nullopt) {
        for (Vector3& corner : corners) {
            corner = camera->WorldToScreenPoint(corner);
        }
    }
    return Rect::MinMax(std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y),
                        std::max(corners[0].x, corners[2].x), std::max(corners[0].y, corners[2].y));
}

/// The least rectangle holding both.
Rect Joined(const Rect& one, const Rect& other) {
    return Rect::MinMax(std::min(one.xMin(), other.xMin()), std::min(one.yMin(), other.yMin()),
                        std::max(one.xMax(), other.xMax()), std::max(one.yMax(), other.yMax()));
}

} // namespace

float SpeechBoxRoom::StepDown(float bottom, float top, const std::vector<std::pair<float, float>>& covered,
                              float lowest, float clearance) {
    auto clear = [&](float step) {
        if (bottom - step < lowest) {
            return false;
        }
        for (auto [low, high] : covered) {
            if (high + clearance > bottom - step && low - clearance < top - step) {
                return false;
            }
        }
        return true;
    };
    if (clear(0.0f)) {
        return 0.0f;
    }
    // The least step that clears everything leaves the box's top just under something it cleared.
    float least = 0.0f;
    for (auto [low, high] : covered) {
        float step = top - (low - clearance);
        if (step > 0.0f && (least <= 0.0f || step < least) && clear(step)) {
            least = step;
        }
    }
    return least;
}

void SpeechBoxRoom::OnCreate() {
    // Kept while the box is off, as it is while a talk's options are up.
    Tovel::EventManager::OnClickConversation->Subscribe(this, &SpeechBoxRoom::OnChoose);
}

void SpeechBoxRoom::OnDestroy() {
    Tovel::EventManager::OnClickConversation->Unsubscribe(this, &SpeechBoxRoom::OnChoose);
}

void SpeechBoxRoom::OnChoose(Tovel::Conversation*, int) {
    chosen = Now();
}

std::shared_ptr<Tovel::Speech> SpeechBoxRoom::LineShown() const {
    Tovel::Menu* menu = Tovel::PlayerMenus::GetMenuWithName(menuName);
    if (!menu || !menu->IsEnabled()) {
        return nullptr;
    }
    // As the menu's labels find it: its own, else the latest.
    std::shared_ptr<Tovel::Speech> line = menu->GetSpeech();
    if (!line && Tovel::KickStarter::dialog()) {
        line = Tovel::KickStarter::dialog()->GetLatestSpeech();
    }
    return line && line->isAlive ? line : nullptr;
}

void SpeechBoxRoom::OnUpdate() {
    Tovel::PlayerInput* input = Tovel::KickStarter::playerInput();
    Tovel::StateHandler* handler = Tovel::KickStarter::stateHandler();
    if (!input || !handler || input->InputTouchCount() != 1) {
        touchGuarded = false;
        EndOnLift();
        return;
    }
    Tovel::TouchPhaseState phase = input->InputTouchPhase(0);
    bool lifts = phase == Tovel::TouchPhaseState::Ended || phase == Tovel::TouchPhaseState::Canceled;
    Vector2 at = input->InputTouchPosition(0);
    // Where it goes down, or where it lifts as a tap that would otherwise be taken there: one put down just
    // before the new line came up. Outside play no tap reaches the scene.
    if (handler->IsInGameplay() && (phase == Tovel::TouchPhaseState::Began || (lifts && !touchGuarded))) {
        touchGuarded = Guarded(at);
        std::shared_ptr<Tovel::Speech> line = guardsLine ? LineShown() : nullptr;
        auto* box = GetComponent<RectTransform>();
        if (line && line->isBackground && box && OnScreen(*box).Contains(at)) {
            // On the box itself the tap is the line's, and what it leaves the player means to do.
            guardsLine = false;
            guardedUntil = -1.0;
        } else if (touchGuarded && line && line->isBackground) {
            // Where the box stood a moment before, the tap reads the line on as one on its box does.
            // The finger tapping on through the talk as the line comes up only shows it whole.
            if (line->IsScrolling()) {
                line->RevealRest();
            } else if (Now() - lineCame >= guardSeconds) {
                // The box goes with the line, and the guard on it: the line waits for the finger to lift,
                // so that the lift is the guard's too.
                endsOnLift = line;
                if (lifts) {
                    EndOnLift();
                }
            }
        }
    }
    if (phase == Tovel::TouchPhaseState::Began) {
        lastPress = at;
        lastPressed = Now();
    }
    if (!touchGuarded) {
        return;
    }
    input->ResetClick();
    if (lifts) {
        touchGuarded = false;
        EndOnLift();
    }
}

void SpeechBoxRoom::EndOnLift() {
    if (std::shared_ptr<Tovel::Speech> line = endsOnLift.lock()) {
        line->EndMessage(true);
        guardsLine = false;
        guardedUntil = -1.0;
    }
    endsOnLift.reset();
}

bool SpeechBoxRoom::Guarded(Vector2 screenPoint) const {
    if (Now() >= guardedUntil || !guarded.Contains(screenPoint)) {
        return false;
    }
    if (guardsLine) {
        return !(LineShown() && GetComponent<RectTransform>() &&
                 OnScreen(*GetComponent<RectTransform>()).Contains(screenPoint));
    }
    if (!lastPress) {
        return false;
    }
    // Only a finger put down again soon where the last one was, as in tapping on through a talk: one put
    // down elsewhere, or after a look, is meant for what it touches.
    if (Now() - lastPressed >= guardSeconds) {
        return false;
    }
    auto* box = GetComponent<RectTransform>();
    Canvas* canvas = box ? box->GetCanvas() : nullptr;
    float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    if (glm::length(screenPoint - *lastPress) > sameSpot * scale) {
        return false;
    }
    // On the box as it stands now the tap is the box's.
    return !(box && LineShown() && OnScreen(*box).Contains(screenPoint));
}

void SpeechBoxRoom::OnLateUpdate() {
    auto* box = GetComponent<RectTransform>();
    if (!box) {
        return;
    }
    std::shared_ptr<Tovel::Speech> line = LineShown();
    Follow(*box, line);
    if (Camera* camera = Tovel::KickStarter::CameraMain()) {
        GiveWay(*box, *camera, line.get());
    }
}

void SpeechBoxRoom::Follow(RectTransform& box, const std::shared_ptr<Tovel::Speech>& line) {
    if (!line) {
        if (guardsLine && lastLine.expired() == false && Now() < guardedUntil) {
            // The line went by itself: where it stood joins the place the guard keeps, for a moment more.
            guarded = Joined(guarded, lastPlace);
            guardedUntil = Now() + goneSeconds;
            guardsLine = false;
        }
        return;
    }
    std::shared_ptr<Tovel::Speech> last = lastLine.lock();
    if (line != last) {
        // A finger put down where the line just gone stood meant its box, not what the box had hidden.
        guardsLine = false;
        lineCame = Now();
        // So did one on where the talk's lines stood, when the line answers the option just chosen.
        bool followsLine = lastSeen >= 0.0 && Now() - lastSeen < guardSeconds;
        bool answers = chosen >= 0.0 && Now() - chosen < guardSeconds && lastSeen >= 0.0;
        if (followsLine || answers) {
            guarded = lastPlace;
            guardedUntil = Now() + guardSeconds;
            guardsLine = line->isBackground;
            if (guardsLine && lastPress && Now() - lastPressed < guardSeconds) {
                // Any tap ends a line that waits, and the finger tapping on through the talk may have
                // ended it beside its box, where a shorter line's box does not reach: that spot is the
                // line's too.
                auto* canvas = box.GetCanvas();
                float reach = sameSpot * (canvas ? canvas->ScaleFactor() : 1.0f);
                guarded = Joined(guarded, Rect::MinMax(lastPress->x - reach, lastPress->y - reach,
                                                       lastPress->x + reach, lastPress->y + reach));
            }
        }
        lastLine = line;
    } else {
        // Where the box was drawn last frame, which is where the player saw it.
        lastPlace = OnScreen(box);
        if (guardsLine) {
            // While the line is up the place it took over from the line before stays its box's.
            guardedUntil = std::max(guardedUntil, Now() + goneSeconds);
        }
    }
    lastSeen = Now();
}

void SpeechBoxRoom::GiveWay(RectTransform& box, Camera& camera, const Tovel::Speech* line) {
    if (!loweredY || box.anchoredPosition.y != *loweredY) {
        placedY = box.anchoredPosition.y;
    }
    Tovel::StateHandler* handler = Tovel::KickStarter::stateHandler();
    RectTransform* parent = box.ParentRectTransform();
    // While a line holds play, or the options hang under it, a tap can reach nothing under the box.
    bool givesWay = line && line->isBackground && handler && handler->IsInGameplay() && parent &&
                    box.anchorMin.y == box.anchorMax.y &&
                    !LandscapeLayout::IsLandscape(Tovel::TovelScreen::Size());
    float step = 0.0f;
    if (givesWay) {
        box.anchoredPosition.y = placedY;
        Rect area = box.GetRect();
        auto toLocal = [&](Vector3 world, Vector2& local) {
            Vector3 screen = camera.WorldToScreenPoint(world);
            return box.ScreenPointToLocal({screen.x, screen.y}, nullptr, local);
        };
        covered.clear();
        auto cover = [&](const Rect& world) {
            Vector2 low;
            Vector2 high;
            if (!toLocal({world.xMin(), world.yMin(), 0.0f}, low) ||
                !toLocal({world.xMax(), world.yMax(), 0.0f}, high)) {
                return;
            }
            if (std::max(low.x, high.x) > area.xMin() && std::min(low.x, high.x) < area.xMax()) {
                covered.emplace_back(std::min(low.y, high.y), std::max(low.y, high.y));
            }
        };
        handler->Hotspots().ForEach([&](Tovel::Hotspot& hotspot) {
            if (hotspot.IsOn() && hotspot.Owner().ActiveInHierarchy()) {
                cover(hotspot.AreaBounds());
            }
        });
        handler->Characters().ForEach([&](Tovel::Char& other) {
            if (std::optional<Rect> figure = FigureOf(other)) {
                cover(HotSpotIconPlacement::FaceOf(*figure));
            }
        });
        // Above the speaker's head with room for the tail, or for narration in the upper half.
        Rect room = parent->GetRect();
        float lowest = room.center().y - (room.yMin() + room.height * box.anchorMin.y + placedY);
        if (Tovel::Char* speaker = line->speaker()) {
            Vector3 top = speaker->GetTransform().Position();
            if (std::optional<Rect> figure = FigureOf(*speaker)) {
                top = {figure->center().x, figure->yMax(), 0.0f};
            } else {
                top.y += voiceReach;
            }
            Vector2 head;
            lowest = toLocal(top, head) ? head.y + tailRoom : area.yMin();
        }
        step = StepDown(area.yMin(), area.yMax(), covered, lowest, clearance);
    }
    float y = placedY - step;
    if (box.anchoredPosition.y != y) {
        box.anchoredPosition.y = y;
    }
    loweredY = step > 0.0f ? std::optional<float>(y) : std::nullopt;
}

} // namespace Quorrin
