#include "game/features/background_lines.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/state_handler.h"
#include "interface/dialog.h"
#include "interface/hotspots/hotspot.h"
#include "interface/input/player_input.h"
#include "interface/menus/menu.h"
#include "interface/player_menus.h"
#include "interface/speech/speech.h"
#include "platform/base/strings.h"
#include "platform/render/camera.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "save/options.h"
#include "world/characters/char.h"

#include <algorithm>
#include <optional>

namespace Quorrin {

using namespace Platform;
using Tovel::KickStarter;

void BackgroundLines::Describe(Type<BackgroundLines>& type) {
    FIELDS(type, menuName, boxPath, lettersPerSecond, lookUpSeconds);
    // Before the frame's input is read, so that a touch taken by the box is no tap on the scene.
    type.ExecutionOrder(-1);
}
DEFINE_TYPE(BackgroundLines)

namespace {

/// Whether a point of the screen, in pixels from the bottom left, lies on a rectangle of a canvas.
bool OnBox(const RectTransform& box, Vector2 screenPoint) {
    Canvas* canvas = box.GetCanvas();
    std::optional<CameraView> camera = canvas ? canvas->EventCamera() : std::nullopt;
    return box.ContainsScreenPoint(screenPoint, camera ? &*camera : nullptr);
}

} // namespace

float BackgroundLines::ReadingSeconds(int letters, float lettersPerSecond, float lookUp) {
    if (lettersPerSecond <= 0.0f) {
        return lookUp;
    }
    return lookUp + static_cast<float>(std::max(letters, 0)) / lettersPerSecond;
}

void BackgroundLines::OnEnable() {
    Tovel::EventManager::OnStartSpeech_Alt->Subscribe(this, &BackgroundLines::OnStartSpeech);
    Tovel::EventManager::OnCompleteSpeechScroll_Alt->Subscribe(this, &BackgroundLines::OnCompleteScroll);
    Tovel::EventManager::OnHotspotInteract->Subscribe(this, &BackgroundLines::OnHotspotInteract);
}

void BackgroundLines::OnDisable() {
    Tovel::EventManager::OnStartSpeech_Alt->Unsubscribe(this, &BackgroundLines::OnStartSpeech);
    Tovel::EventManager::OnCompleteSpeechScroll_Alt->Unsubscribe(this, &BackgroundLines::OnCompleteScroll);
    Tovel::EventManager::OnHotspotInteract->Unsubscribe(this, &BackgroundLines::OnHotspotInteract);
}

void BackgroundLines::OnHotspotInteract(Tovel::Hotspot* hotspot, Tovel::Button*) {
    used = hotspot;
}

void BackgroundLines::KeepUpToRead(Tovel::Speech& speech) const {
    int language = Tovel::Options::GetLanguage();
    if (language < 0 || language >= static_cast<int>(lettersPerSecond.size())) {
        return;
    }
    float reading = ReadingSeconds(Text::Utf16Length(speech.FullText()),
                                   lettersPerSecond[static_cast<size_t>(language)], lookUpSeconds);
    speech.minDisplayTime = std::max(speech.minDisplayTime, reading);
}

void BackgroundLines::OnStartSpeech(std::shared_ptr<Tovel::Speech> speech) {
    Tovel::Dialog* dialog = KickStarter::dialog();
    if (!speech || !dialog) {
        return;
    }
    if (!speech->isBackground) {
        // The story goes on: a line still up from before would come back into the box once this one ends.
        // The new line is not yet in the list, which ending a line leaves as it is until the frame's end.
        for (const std::shared_ptr<Tovel::Speech>& other : dialog->speechList) {
            if (other && other->isAlive && other->isBackground) {
                other->EndMessage(true);
            }
        }
        return;
    }
    // What the player used last said it, be it its own word, her word on it or a talk's closing reply.
    saidLine = speech;
    sayer = used;
    KeepUpToRead(*speech);
}

void BackgroundLines::OnCompleteScroll(std::shared_ptr<Tovel::Speech> speech) {
    // The player reads a line once it is all there, not as its letters come: its time starts again.
    if (speech && speech->isAlive && speech->isBackground) {
        KeepUpToRead(*speech);
    }
}

bool BackgroundLines::OnSayer(const Tovel::Speech& line, Vector2 screenPoint) const {
    Tovel::Hotspot* thing = sayer.Get();
    Camera* view = KickStarter::CameraMain();
    Tovel::StateHandler* handler = KickStarter::stateHandler();
    std::shared_ptr<Tovel::Speech> said = saidLine.lock();
    if (!thing || !view || !handler || said.get() != &line || !thing->IsOn() ||
        !thing->Owner().ActiveInHierarchy()) {
        return false;
    }
    // As the tap finds its thing: a marker under the point first, since markers are drawn over the scene,
    // else the nearest picking area that holds it.
    float depth = view->orthographic ? 0.0f : -view->GetTransform().Position().z;
    Vector3 world = view->ScreenToWorldPoint({screenPoint.x, screenPoint.y, depth});
    Vector2 at(world.x, world.y);
    const Tovel::SettingsManager* settings = KickStarter::settingsManager();
    int layer = settings ? Runtime::Current().LayerFromName(settings->hotspotLayer) : thing->Owner().layer;
    Tovel::Hotspot* marked = nullptr;
    Tovel::Hotspot* nearest = nullptr;
    handler->Hotspots().ForEach([&](Tovel::Hotspot& candidate) {
        if (marked || candidate.Owner().layer != layer || !candidate.Owner().ActiveInHierarchy() ||
            !candidate.IsOn()) {
            return;
        }
        if (candidate.MarkerContainsPoint(at)) {
            marked = &candidate;
        } else if ((!nearest || candidate.Depth() < nearest->Depth()) && candidate.ContainsPoint(at)) {
            nearest = &candidate;
        }
    });
    return (marked ? marked : nearest) == thing;
}

std::shared_ptr<Tovel::Speech> BackgroundLines::LineInBox(RectTransform*& box) const {
    box = nullptr;
    Tovel::Menu* menu = Tovel::PlayerMenus::GetMenuWithName(menuName);
    Canvas* canvas = menu && menu->IsEnabled() ? menu->RuntimeCanvas() : nullptr;
    if (!canvas) {
        return nullptr;
    }
    // The line the menu shows, as its labels find it: its own, else the latest.
    std::shared_ptr<Tovel::Speech> line = menu->GetSpeech();
    if (!line && KickStarter::dialog()) {
        line = KickStarter::dialog()->GetLatestSpeech();
    }
    if (!line || !line->isAlive || !line->isBackground) {
        return nullptr;
    }
    Transform* found = canvas->GetTransform().Find(boxPath);
    box = found ? found->Owner().GetComponent<RectTransform>() : nullptr;
    return box ? line : nullptr;
}

void BackgroundLines::OnUpdate() {
    Tovel::PlayerInput* input = KickStarter::playerInput();
    Tovel::StateHandler* handler = KickStarter::stateHandler();
    if (!input || !handler || input->InputTouchCount() != 1) {
        touchOnBox = false;
        return;
    }
    Tovel::TouchPhaseState phase = input->InputTouchPhase(0);
    bool lifts = phase == Tovel::TouchPhaseState::Ended || phase == Tovel::TouchPhaseState::Canceled;
    // A touch is the box's when it goes down on it, or lifts on it as a tap that would otherwise be taken
    // there: one put down just before the line came up, say.
    if (phase == Tovel::TouchPhaseState::Began || (lifts && !touchOnBox)) {
        RectTransform* box = nullptr;
        std::shared_ptr<Tovel::Speech> line = handler->IsInGameplay() ? LineInBox(box) : nullptr;
        Vector2 at = input->InputTouchPosition(0);
        touchOnBox = line && (OnBox(*box, at) || OnSayer(*line, at));
        if (touchOnBox && line->IsScrolling()) {
            // As for any other line, the first tap shows the words whole, and only the next ends them.
            line->RevealRest();
        } else if (touchOnBox) {
            line->EndMessage(true);
            if (Tovel::EventManager* events = KickStarter::eventManager()) {
                events->Call_OnSkipSpeech(line, false);
            }
        }
    }
    if (!touchOnBox) {
        return;
    }
    // Neither as it goes down nor as it lifts does the touch count as a tap, on a thing or on the floor.
    input->ResetClick();
    if (lifts) {
        touchOnBox = false;
    }
}

void BackgroundLines::OnLateUpdate() {
    Tovel::Dialog* dialog = KickStarter::dialog();
    if (!dialog) {
        return;
    }
    // Once its words are out and their time is up, a line kept up for reading no longer moves its
    // speaker's mouth.
    for (const std::shared_ptr<Tovel::Speech>& line : dialog->speechList) {
        Tovel::Char* speaker = line ? line->speaker() : nullptr;
        if (!speaker || !line->isAlive || !line->isBackground || line->endTime > 0.0f || line->IsPaused() ||
            line->IsPlayingAudio()) {
            continue;
        }
        if (speaker->isTalking()) {
            speaker->StopSpeaking();
        }
        line->noAnimation = true;
    }
}

} // namespace Quorrin
