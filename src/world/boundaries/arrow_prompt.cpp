/*
 * Fades a set of directional arrows in, waits for a choice made by direction or by screen point,
 * then runs the chosen arrow's list while the prompt fades out. TurnOn takes the player input's
 * active slot and starts the fade-in; isOn becomes true only when that routine ends, and Choose
 * refuses everything before then. The routines write alpha and arrowSize in fixed steps, and
 * DrawArrows reads both when it draws. A recorded direction tells DrawArrows to resize that one
 * arrow.
 */
#include "world/boundaries/arrow_prompt.h"

#include "actions/action_list.h"
#include "actions/action_list_asset.h"
#include "core/kick_starter.h"
#include "core/state_handler.h"
#include "interface/input/player_input.h"
#include "platform/gui/gui.h"
#include "platform/render/render_assets.h"
#include "platform/scene/routine.h"
#include "world/cameras/main_camera.h"

#include <algorithm>

namespace Tovel {

void Arrow::Describe(Platform::Type<Arrow>& type) {
    FIELDS(type, isPresent, linkedCutscene, linkedActionList, texture);
}

// Only the link that matches the source is tried. When it is empty nothing runs, even if the other
// link is set.
void Arrow::Run(ActionListSource source) {
    if (source == ActionListSource::InScene) {
        if (Cutscene* cutscene = linkedCutscene.Get()) {
            cutscene->Interact();
        }
    } else if (ActionListAsset* asset = linkedActionList.Get()) {
        ActionListAsset::Run(asset);
    }
}

void Arrow::Draw() {
    // An arrow without a texture draws nothing but can still be chosen, because choosing looks at
    // isPresent alone.
    if (Platform::TextureAsset* picture = texture.Get()) {
        Platform::Gui::DrawTexture(rect, *picture, Platform::ImageScaling::StretchToFill);
    }
}

void ArrowPrompt::Describe(Platform::Type<ArrowPrompt>& type) {
    FIELDS(type, source, arrowPromptType, upArrow, downArrow, leftArrow, rightArrow, disableHotspots,
           positionFactor, scaleFactor);
    METHODS(type, TurnOn, TurnOff);
}
DEFINE_TYPE(ArrowPrompt)

bool ArrowPrompt::AnyPresent() const {
    return upArrow.isPresent || downArrow.isPresent || leftArrow.isPresent || rightArrow.isPresent;
}

void ArrowPrompt::TurnOn() {
    if (!AnyPresent()) {
        return;
    }
    if (PlayerInput* input = KickStarter::playerInput()) {
        input->activeArrows = this;
    }
    // Forgets the last choice, so DrawArrows lays out all four arrows at their resting size again.
    directionToAnimate = Tovel_Direction::None;
    arrowSize = 0.05f;
    // Two fade-ins running together would both step the same alpha.
    StopRoutine(fadeIn);
    fadeIn = StartRoutine(FadeIn());
}

void ArrowPrompt::Disable() {
    PlayerInput* input = KickStarter::playerInput();
    // Another prompt may have taken the slot since; clearing it without this test would switch
    // that one off.
    if (input && input->activeArrows == this) {
        input->activeArrows.Reset();
    }
    // Alpha stays as it is, so a prompt disabled by Choose is still drawn while it fades out.
    isOn = false;
}

void ArrowPrompt::TurnOff() {
    Disable();
    // A fade-in left running would carry on to its end and set isOn again.
    StopRoutine(fadeIn);
    alpha = 0.0f;
}

void ArrowPrompt::OnEnable() {
    // The state handler draws every registered prompt; one made before it registers on its first frame.
    if (StateHandler* stateHandler = KickStarter::stateHandler()) {
        stateHandler->Register(this);
    }
}

void ArrowPrompt::OnFirstFrame() {
    OnEnable();
}

void ArrowPrompt::OnDisable() {
    if (StateHandler* stateHandler = KickStarter::stateHandler()) {
        stateHandler->Unregister(this);
    }
    Disable();
}

// Steps of 0.05 take about 19 fixed steps to reach 0.95; alpha then snaps to 1 and the prompt
// becomes choosable.
Platform::Task<> ArrowPrompt::FadeIn() {
    alpha = 0.0f;
    while (alpha < 0.95f) {
        co_await Platform::FixedStep();
        alpha = std::clamp(alpha + 0.05f, 0.0f, 1.0f);
    }
    alpha = 1.0f;
    isOn = true;
}

// Over about 19 fixed steps alpha falls to 0.05 while arrowSize grows from 0.05 to roughly 0.145,
// nearly three times its size.
Platform::Task<> ArrowPrompt::FadeOut() {
    alpha = 1.0f;
    arrowSize = 0.05f;
    while (alpha > 0.05f) {
        co_await Platform::FixedStep();
        alpha = std::clamp(alpha - 0.05f, 0.0f, 1.0f);
        arrowSize += 0.005f;
    }
    alpha = 0.0f;
}

void ArrowPrompt::Choose(Arrow& arrow, Tovel_Direction direction) {
    if (!arrow.isPresent || !isOn) {
        return;
    }
    directionToAnimate = direction;
    StartRoutine(FadeOut());
    // Comes before the list runs, so isOn is already false when the actions start and a second
    // choice is refused.
    Disable();
    arrow.Run(source);
}

void ArrowPrompt::ClickAt(Platform::Vector2 point) {
    struct Candidate {
        Arrow* arrow;
        Platform::Rect rect;
        void (ArrowPrompt::*choose)();
    };
    // Rectangles are worked out afresh at the resting size, so a hit does not depend on the arrows
    // having been drawn.
    const Candidate candidates[] = {
        {&upArrow, GetUpRect(0.05f), &ArrowPrompt::DoUp},
        {&downArrow, GetDownRect(0.05f), &ArrowPrompt::DoDown},
        {&leftArrow, GetLeftRect(0.05f), &ArrowPrompt::DoLeft},
        {&rightArrow, GetRightRect(0.05f), &ArrowPrompt::DoRight},
    };
    for (const Candidate& candidate : candidates) {
        // Visibility is not tested here; Choose does that. The search ends at the first hit even
        // if Choose then refuses it.
        if (candidate.arrow->isPresent && candidate.rect.Contains(point)) {
            (this->*candidate.choose)();
            return;
        }
    }
}

// The centre is a fraction of each screen axis, but width and height are both fractions of the
// screen's width, which keeps an arrow's shape on any aspect ratio. On a 1920x1080 screen, the up
// arrow at size 0.05 with both factors 1 is centred on (960, 108) and measures 192x96, so its
// corner is at (864, 60).
Platform::Rect ArrowPrompt::Layout(float centreX, float centreY, float width, float height) const {
    Platform::Vector2 screen = PlayerInput::ScreenSize();
    Platform::Rect rect{screen.x * centreX - screen.x * width * 0.5f,
                        screen.y * centreY - screen.x * height * 0.5f, screen.x * width, screen.x * height};
    // The arrows stay inside the bars of an enforced aspect ratio.
    MainCamera* camera = KickStarter::mainCamera();
    return camera ? camera->LimitMenuToAspect(rect) : rect;
}

// positionFactor scales the distance from the edge: 1 puts the centre a tenth of the way in, 2 a
// fifth. Up and down arrows are twice as wide as tall, left and right ones twice as tall as wide.
Platform::Rect ArrowPrompt::GetUpRect(float size) const {
    return Layout(0.5f, 0.1f * positionFactor, 2.0f * size * scaleFactor, size * scaleFactor);
}

Platform::Rect ArrowPrompt::GetDownRect(float size) const {
    return Layout(0.5f, 1.0f - 0.1f * positionFactor, 2.0f * size * scaleFactor, size * scaleFactor);
}

Platform::Rect ArrowPrompt::GetLeftRect(float size) const {
    return Layout(0.1f * positionFactor, 0.5f, size * scaleFactor, 2.0f * size * scaleFactor);
}

Platform::Rect ArrowPrompt::GetRightRect(float size) const {
    return Layout(1.0f - 0.1f * positionFactor, 0.5f, size * scaleFactor, 2.0f * size * scaleFactor);
}

void ArrowPrompt::DrawArrows() {
    if (directionToAnimate == Tovel_Direction::None) {
        upArrow.rect = GetUpRect(0.05f);
        downArrow.rect = GetDownRect(0.05f);
        leftArrow.rect = GetLeftRect(0.05f);
        rightArrow.rect = GetRightRect(0.05f);
    } else {
        // Only the chosen arrow is laid out again; the others keep their last rectangle and fade
        // in place.
        switch (directionToAnimate) {
        case Tovel_Direction::Up:
            upArrow.rect = GetUpRect(arrowSize);
            break;
        case Tovel_Direction::Down:
            downArrow.rect = GetDownRect(arrowSize);
            break;
        case Tovel_Direction::Left:
            leftArrow.rect = GetLeftRect(arrowSize);
            break;
        // None was handled above, so this case is Right.
        default:
            rightArrow.rect = GetRightRect(arrowSize);
            break;
        }
    }
    // The prompt fades in and out as a whole.
    Platform::Color tint = Platform::Gui::GetColor();
    // Multiplies the tint already in force instead of replacing it, so an outer fade still counts.
    Platform::Gui::SetColor(Platform::Color(tint.r, tint.g, tint.b, tint.a * alpha));
    for (Arrow* arrow : {&upArrow, &downArrow, &leftArrow, &rightArrow}) {
        if (arrow->isPresent) {
            arrow->Draw();
        }
    }
    // The colour is shared GUI state; without this, whatever is drawn next would be faded too.
    Platform::Gui::SetColor(tint);
}

} // namespace Tovel
