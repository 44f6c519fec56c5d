#include "game/features/speaker_tab.h"

#include "core/kick_starter.h"
#include "game/features/hotspot_markers.h"
#include "interface/dialog.h"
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

#include <algorithm>
#include <memory>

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
    FIELDS(type, menuName, tail, towardsRight, towardsLeft, sideDown, sideUp, inset, sideInsets, sideSize,
           sideOverlap, reach);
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

namespace {

/// The top of the speaker's head, or where a voice with no figure stands.
Vector3 SpeakerPoint(Tovel::Char& speaker) {
    if (std::optional<Rect> figure = FigureOf(speaker)) {
        return {figure->center().x, figure->yMax(), 0.0f};
    }
    return speaker.GetTransform().Position();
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
    Vector2 local;
    bool points = speaker && camera && box;
    if (points) {
        Vector3 screen = camera->WorldToScreenPoint(SpeakerPoint(*speaker));
        points = box->ScreenPointToLocal({screen.x, screen.y}, nullptr, local);
    }
    if (tail->Enabled() != points) {
        tail->SetEnabled(points);
    }
    if (!points) {
        return;
    }
    Rect area = box->GetRect();
    HangBeside(*rect, local.x < area.xMin() && sideDown && sideUp);
    bool lower = false;
    Ref<Sprite>* picture = nullptr;
    if (beside) {
        // Up the side from the box's foot: the tip lies below the tail's middle for a speaker lower than the
        // box's middle, above it for one higher.
        float speakerY = local.y - area.yMin();
        lower = speakerY < area.height * 0.5f;
        float middle = lower ? speakerY + reach : speakerY - reach;
        float lowest = sideInsets.x;
        float highest = area.height - sideInsets.y;
        rect->anchoredPosition.y =
            lowest <= highest ? std::clamp(middle, lowest, highest) : area.height * 0.5f;
        picture = lower ? &sideDown : &sideUp;
    } else {
        rect->anchoredPosition.x = MiddleX(local.x - area.xMin(), area.width, inset, reach, lower);
        picture = lower ? &towardsLeft : &towardsRight;
    }
    if (*picture && tail->sprite.Get() != picture->Get()) {
        tail->sprite = *picture;
    }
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
        rect.anchoredPosition = {sideOverlap, rect.anchoredPosition.y};
        rect.sizeDelta = sideSize;
    } else {
        authored.ApplyTo(rect);
    }
    beside = side;
}

} // namespace Quorrin
