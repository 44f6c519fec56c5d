/*
 * Computes rectangles, matrices and hit tests from the anchor fields, walking up the parents on
 * each call and caching nothing. GetRect gives the size around the pivot and PivotInParent the
 * place; LocalToParent joins that place with the Transform's depth, rotation and scale, and the
 * canvas and world matrices chain it upwards. SyncTransform copies the computed place the other
 * way, into the Transform, and has to run after the fields change for code that reads positions
 * there.
 */
#include "platform/ui/rect_transform.h"

#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"

#include <glm/gtc/matrix_transform.hpp>

namespace Platform {

void RectTransform::Describe(Type<RectTransform>& type) {
    FIELDS(type, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);
    METHODS(type, Stretch);
}
DEFINE_TYPE(RectTransform)

namespace {

/// A root canvas in screen space takes its size from the screen, not from its own fields.
const Canvas* ScreenCanvasOn(const SceneObject& object) {
    const auto* canvas = object.GetComponent<Canvas>();
    if (canvas && canvas->IsRoot() && canvas->renderMode != CanvasRenderMode::WorldSpace) {
        return canvas;
    }
    return nullptr;
}

} // namespace

// Looks at the direct parent object only, so an object without a RectTransform in between ends the
// chain and the rectangle below it counts as a root.
RectTransform* RectTransform::ParentRectTransform() const {
    SceneObject* parent = Owner().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const {
    return Owner().GetComponentInParent<Canvas>(IncludeInactive::Yes);
}

Rect RectTransform::ParentRect() const {
    RectTransform* parent = ParentRectTransform();
    return parent ? parent->GetRect() : Rect{};
}

// The anchors add their share of the parent's size. Under a 400 by 300 parent, anchors from 0 to 1
// with a sizeDelta of -20 give 380 by 280, and a centred pivot puts the lower left corner at
// (-190, -140).
Rect RectTransform::GetRect() const {
    Vector2 size = sizeDelta;
    if (const Canvas* canvas = ScreenCanvasOn(Owner())) {
        size = canvas->Size();
    } else if (ParentRectTransform()) {
        size += (anchorMax - anchorMin) * ParentRect().size();
    }
    Vector2 min = -pivot * size;
    return {min.x, min.y, size.x, size.y};
}

// The reverse of GetRect: for a width of 380 between anchors spanning a 400 wide parent, sizeDelta
// becomes -20.
void RectTransform::SetSize(Vector2 size) {
    sizeDelta = size - (anchorMax - anchorMin) * ParentRect().size();
}

void RectTransform::Stretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {0.0f, 0.0f};
    sizeDelta = {0.0f, 0.0f};
}

// The pivot is measured across the span between the anchors, not across the rectangle. In a parent
// reaching from -200 to 200, anchors 0.25 and 0.75 span -100 to 100; a pivot of 0 and an
// anchoredPosition of 10 give -90.
Vector2 RectTransform::PivotInParent() const {
    Rect parent = ParentRect();
    Vector2 low = parent.min() + parent.size() * anchorMin;
    Vector2 high = parent.min() + parent.size() * anchorMax;
    return low + (high - low) * pivot + anchoredPosition;
}

// Takes x and y from the fields, so a Transform not yet synced does no harm here. Scale applies
// first, then rotation, both about the pivot because it is the origin of the rectangle's units.
Matrix4x4 RectTransform::LocalToParent() const {
    const Transform& transform = GetTransform();
    Vector2 at = PivotInParent();
    Matrix4x4 matrix = glm::translate(Matrix4x4(1.0f), Vector3(at, transform.LocalPosition().z));
    matrix *= glm::mat4_cast(transform.LocalRotation());
    return glm::scale(matrix, transform.LocalScale());
}

Matrix4x4 RectTransform::LocalToCanvas() const {
    Matrix4x4 matrix(1.0f);
    for (const RectTransform* each = this; each; each = each->ParentRectTransform()) {
        // The root's own units are the canvas's units, so its matrix is left out; LocalToWorld
        // adds the root's placement.
        if (!each->ParentRectTransform()) {
            break;
        }
        matrix = each->LocalToParent() * matrix;
    }
    return matrix;
}

Matrix4x4 RectTransform::LocalToWorld() const {
    const RectTransform* root = this;
    while (RectTransform* parent = root->ParentRectTransform()) {
        root = parent;
    }
    const auto* canvas = root->GetComponent<Canvas>();
    Matrix4x4 base = canvas ? canvas->CanvasToWorld() : root->GetTransform().LocalToWorld();
    return base * LocalToCanvas();
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    Matrix4x4 matrix = LocalToWorld();
    Rect rect = GetRect();
    std::array<Vector2, 4> local{rect.min(), Vector2{rect.xMin(), rect.yMax()}, rect.max(),
                                 Vector2{rect.xMax(), rect.yMin()}};
    std::array<Vector3, 4> corners;
    for (size_t i = 0; i < local.size(); ++i) {
        corners[i] = Vector3(matrix * Vector4(local[i], 0.0f, 1.0f));
    }
    return corners;
}

// Takes all four corners because a turned rectangle's extremes may lie at any of them: a 200 by
// 100 rectangle after a quarter turn has bounds of 100 by 200.
Rect TransformBounds(const Matrix4x4& matrix, const Rect& rect) {
    Vector2 low{std::numeric_limits<float>::max()};
    Vector2 high{std::numeric_limits<float>::lowest()};
    for (Vector2 corner :
         {rect.min(), Vector2{rect.xMin(), rect.yMax()}, rect.max(), Vector2{rect.xMax(), rect.yMin()}}) {
        Vector2 at = Vector2(matrix * Vector4(corner, 0.0f, 1.0f));
        low = glm::min(low, at);
        high = glm::max(high, at);
    }
    return Rect::MinMax(low.x, low.y, high.x, high.y);
}

Rect RectTransform::CanvasRect() const {
    return TransformBounds(LocalToCanvas(), GetRect());
}

bool RectTransform::ScreenPointToLocal(Vector2 screen, const CameraView* camera, Vector2& local) const {
    // Declared outside the block below because `camera` may point into it until the ray is made.
    std::optional<CameraView> own;
    if (!camera) {
        if (const Canvas* canvas = GetCanvas()) {
            own = canvas->EventCamera();
            camera = own ? &*own : nullptr;
        }
    }
    // Without a camera, screen pixels are world units and the ray looks straight into the screen.
    Ray ray{Vector3(screen, -1.0f), Vector3(0.0f, 0.0f, 1.0f)};
    if (camera) {
        ray = camera->ScreenPointToRay(screen);
    }
    Matrix4x4 matrix = LocalToWorld();
    // The rectangle lies in the plane through its pivot, the matrix's last column, facing along
    // its z axis, the third column.
    Vector3 origin = Vector3(matrix[3]);
    Vector3 normal = glm::normalize(Vector3(matrix[2]));
    float facing = glm::dot(normal, ray.direction);
    // Seen edge-on, the plane gives no usable crossing, and the division below would blow up.
    if (std::abs(facing) < 1e-6f) {
        return false;
    }
    float distance = glm::dot(origin - ray.origin, normal) / facing;
    // Behind a camera is a miss. Without one the ray starts at z = -1 merely for convenience, so a
    // plane at z = -5, at distance -4, still takes the point.
    if (camera && distance < 0.0f) {
        return false;
    }
    Vector4 hit = glm::inverse(matrix) * Vector4(ray.GetPoint(distance), 1.0f);
    local = Vector2(hit);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen, const CameraView* camera) const {
    Vector2 local;
    return ScreenPointToLocal(screen, camera, local) && GetRect().Contains(local);
}

void RectTransform::SyncTransform() {
    Transform& transform = GetTransform();
    Vector3 position = transform.LocalPosition();
    if (!ParentRectTransform()) {
        // A screen canvas's root stands where its canvas puts it, so world positions below it are pixels.
        const Canvas* canvas = ScreenCanvasOn(Owner());
        if (canvas && canvas->DrawsAsOverlay()) {
            Matrix4x4 world = canvas->CanvasToWorld();
            // The last column holds the position and the diagonal the scale, which reads correctly
            // for a matrix without rotation.
            Vector3 at = Vector3(world[3]);
            Vector3 scale{world[0][0], world[1][1], world[2][2]};
            if (position != at) {
                transform.SetLocalPosition(at);
            }
            if (transform.LocalScale() != scale) {
                transform.SetLocalScale(scale);
            }
        }
        return;
    }
    Vector2 at = PivotInParent();
    // Writes only on a difference, and keeps z, which LocalToParent reads back from the Transform.
    if (position.x != at.x || position.y != at.y) {
        transform.SetLocalPosition({at.x, at.y, position.z});
    }
}

void RectTransform::OnEnable() {
    SyncSubtree();
}

// The order of the walk does not matter: each place is computed from the fields, not from a
// parent's synced Transform.
void RectTransform::SyncSubtree() {
    for (RectTransform* each : Owner().GetComponentsInChildren<RectTransform>(IncludeInactive::No)) {
        each->SyncTransform();
    }
}

} // namespace Platform
