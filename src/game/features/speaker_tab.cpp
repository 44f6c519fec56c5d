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
#include <cmath>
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

void SideTail::Describe(Type<SideTail>& type) {
    FIELDS(type, sprite, degrees);
}

void SpeechTail::Describe(Type<SpeechTail>& type) {
    FIELDS(type, menuName, tail, towardsRight, towardsLeft, sides, inset, sideInsets, sideSize, sideOverlap,
           reach, faceDepth);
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

float SpeechTail::DegreesDown(Vector2 root, Vector2 target) {
    Vector2 way = target - root;
    return glm::degrees(std::atan2(-way.y, -way.x));
}

int SpeechTail::NearestSide(const std::vector<SideTail>& sides, float degrees) {
    int nearest = -1;
    for (size_t index = 0; index < sides.size(); ++index) {
        float off = std::fabs(sides[index].degrees - degrees);
        if (nearest < 0 || off < std::fabs(sides[static_cast<size_t>(nearest)].degrees - degrees)) {
            nearest = static_cast<int>(index);
        }
    }
    return nearest;
}

namespace {

/// A point `depth` of the speaker's figure below its top, or where a voice with no figure stands.
Vector3 SpeakerPoint(Tovel::Char& speaker, float depth) {
    if (std::optional<Rect> figure = FigureOf(speaker)) {
        return {figure->center().x, figure->yMax() - figure->height * depth, 0.0f};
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
    // Under the box the tail stands over the top of the head; beside it, it points at the face.
    Vector2 local;
    Vector2 face;
    bool points = speaker && camera && box;
    if (points) {
        Vector3 top = camera->WorldToScreenPoint(SpeakerPoint(*speaker, 0.0f));
        Vector3 middle = camera->WorldToScreenPoint(SpeakerPoint(*speaker, faceDepth));
        points = box->ScreenPointToLocal({top.x, top.y}, nullptr, local) &&
                 box->ScreenPointToLocal({middle.x, middle.y}, nullptr, face);
    }
    if (tail->Enabled() != points) {
        tail->SetEnabled(points);
    }
    if (!points) {
        return;
    }
    Rect area = box->GetRect();
    HangBeside(*rect, local.x < area.xMin() && !sides.empty());
    Ref<Sprite> picture;
    if (beside) {
        // The root at the speaker's height, as far up or down the side as it goes.
        float lowest = sideInsets.x;
        float highest = area.height - sideInsets.y;
        float speakerY = face.y - area.yMin();
        rect->anchoredPosition.y =
            lowest <= highest ? std::clamp(speakerY, lowest, highest) : area.height * 0.5f;
        int side = NearestSide(sides, DegreesDown(rect->PivotInParent(), face));
        picture = sides[static_cast<size_t>(side)].sprite;
    } else {
        bool lower = false;
        rect->anchoredPosition.x = MiddleX(local.x - area.xMin(), area.width, inset, reach, lower);
        picture = lower ? towardsLeft : towardsRight;
    }
    if (picture && tail->sprite.Get() != picture.Get()) {
        tail->sprite = picture;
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
