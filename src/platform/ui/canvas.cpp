/*
 * Works out how big a canvas's units are, where its plane lies and what the groups above a
 * component do to it. The scale comes first, from an enabled `CanvasScaler` or the canvas itself;
 * the size divides the service's canvas area by it, and the matrix to world units builds on both.
 * Enabled canvases are listed in `UiService`.
 */
#include "platform/ui/canvas.h"

#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_service.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace Platform {

void Canvas::Describe(Type<Canvas>& type) {
    FIELDS(type, renderMode, sortingOrder, sign, scaleFactor, planeDistance, worldCamera);
}
DEFINE_TYPE(Canvas)

void CanvasScaler::Describe(Type<CanvasScaler>& type) {
    FIELDS(type, uiScaleMode, scaleFactor, referenceResolution, screenMatchMode, matchWidthOrHeight);
}
DEFINE_TYPE(CanvasScaler)

void CanvasGroup::Describe(Type<CanvasGroup>& type) {
    FIELDS(type, alpha, interactable, blocksRaycasts, ignoreParentGroups);
}
DEFINE_TYPE(CanvasGroup)

bool Canvas::IsRoot() const {
    // The search starts at the parent so that this canvas does not find itself, and an inactive
    // canvas above still makes this one nested.
    SceneObject* parent = Owner().Parent();
    return !parent || !parent->GetComponentInParent<Canvas>(IncludeInactive::Yes);
}

bool Canvas::DrawsAsOverlay() const {
    return renderMode == CanvasRenderMode::ScreenSpaceOverlay ||
           (renderMode == CanvasRenderMode::ScreenSpaceCamera && !worldCamera);
}

float Canvas::ScaleFactor() const {
    if (const auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->Enabled()) {
        return scaler->ScaleFor(UiService::Get().CanvasArea().size());
    }
    return scaleFactor;
}

Vector2 Canvas::Size() const {
    if (renderMode == CanvasRenderMode::WorldSpace) {
        const auto* rect = GetComponent<RectTransform>();
        return rect ? rect->sizeDelta : Vector2{0.0f};
    }
    float scale = ScaleFactor();
    Vector2 area = UiService::Get().CanvasArea().size();
    // An area of 1600 by 1200 at scale 2 is 800 by 600 units; a scale of 0 or less gives an empty
    // size instead of a division by zero.
    return scale > 0.0f ? area / scale : Vector2{0.0f};
}

std::optional<CameraView> Canvas::EventCamera() const {
    if (renderMode == CanvasRenderMode::ScreenSpaceOverlay || !worldCamera) {
        return std::nullopt;
    }
    return worldCamera->View();
}

Matrix4x4 Canvas::CanvasToWorld() const {
    if (renderMode == CanvasRenderMode::WorldSpace) {
        return GetTransform().LocalToWorld();
    }
    const auto* rect = GetComponent<RectTransform>();
    Vector2 pivot = rect ? rect->pivot : Vector2{0.5f};
    if (DrawsAsOverlay()) {
        float scale = ScaleFactor();
        Rect area = UiService::Get().CanvasArea();
        Matrix4x4 matrix = glm::translate(Matrix4x4(1.0f), Vector3(area.min() + pivot * area.size(), 0.0f));
        return glm::scale(matrix, Vector3(scale, scale, 1.0f));
    }
    // A camera canvas fills the camera's view on a plane `planeDistance` in front of it.
    CameraView camera = worldCamera->View();
    // The view's height at the plane: a 90 degree field of view at distance 100 sees 200 world
    // units, so a canvas 600 units high gets a third of a world unit per canvas unit.
    float height = camera.orthographic
                       ? camera.orthographicSize * 2.0f
                       : 2.0f * planeDistance * std::tan(camera.fieldOfView * 0.5f * Math::Deg2Rad);
    Vector2 size = Size();
    float unit = size.y > 0.0f ? height / size.y : 0.0f;
    Vector3 forward = camera.rotation * Vector3(0.0f, 0.0f, 1.0f);
    Matrix4x4 matrix = glm::translate(Matrix4x4(1.0f), camera.position + forward * planeDistance);
    matrix *= glm::mat4_cast(camera.rotation);
    matrix = glm::scale(matrix, Vector3(unit, unit, unit));
    // The plane is centred on the view, so the origin moves from the centre to the pivot. This
    // comes after the scale and is thus in canvas units: pivot (0, 0) on 800 by 600 shifts by
    // (-400, -300).
    return glm::translate(matrix, Vector3((pivot - Vector2{0.5f}) * size, 0.0f));
}

void Canvas::OnEnable() {
    UiService& service = UiService::Get();
    // Zero means no number taken yet; enabling again keeps the first one, so the canvas holds its
    // place in the sort.
    if (sequence == 0) {
        sequence = RenderService::Get().NextSequence();
    }
    service.canvases.Add(this);
    if (auto* rect = GetComponent<RectTransform>()) {
        rect->SyncSubtree();
    }
}

void Canvas::OnDisable() {
    if (UiService* service = UiService::Find()) {
        service->canvases.Remove(this);
    }
}

float CanvasScaler::ScaleFor(Vector2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        return scaleFactor;
    }
    // Keeps zero out of the division and non-positive ratios out of the logarithms below.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f ||
        screen.y <= 0.0f) {
        return 1.0f;
    }
    Vector2 ratio = screen / referenceResolution;
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
        return std::min(ratio.x, ratio.y);
    case ScreenMatchMode::Shrink:
        return std::max(ratio.x, ratio.y);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // Blending on a log scale treats doubling the width and halving the height alike.
    float match = Math::Clamp01(matchWidthOrHeight);
    // A 1600 by 600 screen against 800 by 600 has ratios 2 and 1; a match of 0.5 gives about 1.41,
    // where Expand gives 1 and Shrink 2.
    return std::exp2(Math::LerpUnclamped(std::log2(ratio.x), std::log2(ratio.y), match));
}

GroupState GroupStateOf(const Component& component) {
    GroupState state;
    for (SceneObject* each = component.OwnerPointer(); each; each = each->Parent()) {
        bool stop = false;
        for (CanvasGroup* group : each->GetComponents<CanvasGroup>()) {
            if (!group->Enabled()) {
                continue;
            }
            state.alpha *= group->alpha;
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            // Only noted here, so the object's remaining groups still count before the walk up
            // ends; a disabled group cannot end it.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) {
            break;
        }
    }
    return state;
}

} // namespace Platform
