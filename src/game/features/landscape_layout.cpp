#include "game/features/landscape_layout.h"

#include "core/tovel_screen.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace Quorrin {

using namespace Platform;

void LandscapePlace::Describe(Type<LandscapePlace>& type) {
    FIELDS(type, rect, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);
}

void LandscapeLayout::Describe(Type<LandscapeLayout>& type) {
    FIELDS(type, referenceResolution, places);
}
DEFINE_TYPE(LandscapeLayout)

void LandscapeLayout::OnEnable() {
    OnLateUpdate();
}

void LandscapeLayout::OnLateUpdate() {
    Vector2 screen = Tovel::TovelScreen::Size();
    // A window not yet sized keeps the authored layout.
    if (screen.x <= 0.0f || screen.y <= 0.0f) {
        return;
    }
    bool landscape = IsLandscape(screen);
    if (landscape != applied) {
        Apply(landscape);
    }
}

void LandscapeLayout::Apply(bool landscape) {
    CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (!captured) {
        for (const LandscapePlace& place : places) {
            const RectTransform* rect = place.rect.Get();
            authored.push_back(rect ? Authored{rect->anchorMin, rect->anchorMax, rect->pivot,
                                               rect->anchoredPosition, rect->sizeDelta}
                                    : Authored{});
        }
        authoredResolution = scaler ? scaler->referenceResolution : Vector2{0.0f};
        captured = true;
    }
    if (scaler) {
        scaler->referenceResolution = landscape ? referenceResolution : authoredResolution;
    }
    for (size_t index = 0; index < places.size(); ++index) {
        RectTransform* rect = places[index].rect.Get();
        if (!rect) {
            continue;
        }
        const LandscapePlace& place = places[index];
        const Authored& back = authored[index];
        rect->anchorMin = landscape ? place.anchorMin : back.anchorMin;
        rect->anchorMax = landscape ? place.anchorMax : back.anchorMax;
        rect->pivot = landscape ? place.pivot : back.pivot;
        rect->anchoredPosition = landscape ? place.anchoredPosition : back.anchoredPosition;
        rect->sizeDelta = landscape ? place.sizeDelta : back.sizeDelta;
    }
    applied = landscape;
}

} // namespace Quorrin
