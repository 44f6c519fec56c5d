/*
 * Brackets each camera's render with two callbacks: `PixelSnap` stores the true position and moves
 * the object, and `RevertPosition` puts the stored position back. The two share `position`, so
 * they must run as a pair. The setter component at the end only finds one named object and
 * switches its snapping on and off.
 */
#include "game/features/pixel_snapping.h"

#include "platform/render/camera.h"
#include "platform/render/render_service.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

#include <cmath>

namespace Quorrin {

using namespace Platform;

void PixelSnapping::Describe(Type<PixelSnapping>& type) {
    FIELDS(type, pixelPerUnit, snapPerFrame, mode, dynamicStopFrameCount);
}
DEFINE_TYPE(PixelSnapping)

void PixelSnapping::OnEnable() {
    tr = &GetTransform();
    // Also here, not only on the first frame: a component enabled late in a frame may render before it.
    ComputeUnitPerPixel();
    if (snapPerFrame) {
        RenderService& render = RenderService::Get();
        render.beforeCamera.Subscribe(this, &PixelSnapping::PixelSnap);
        render.afterCamera.Subscribe(this, &PixelSnapping::RevertPosition);
    }
}

void PixelSnapping::OnFirstFrame() {
    ComputeUnitPerPixel();
}

// Unsubscribes whatever `snapPerFrame` says now, since it may have changed after enabling. The
// service is looked up with a null check, so a disable without one does nothing.
void PixelSnapping::OnDisable() {
    if (RenderService* render = RenderService::Find()) {
        render->beforeCamera.Unsubscribe(this, &PixelSnapping::PixelSnap);
        render->afterCamera.Unsubscribe(this, &PixelSnapping::RevertPosition);
    }
}

void PixelSnapping::ComputeUnitPerPixel() {
    unitPerPixel = pixelPerUnit != 0 ? 1.0f / static_cast<float>(pixelPerUnit) : 0.0f;
}

float PixelSnapping::Snap(float coordinate) const {
    if (unitPerPixel == 0.0f) {
        return coordinate;
    }
    // At 32 pixels per unit a pixel is 0.03125 units: 0.05 is 1.6 pixels and becomes 0.03125.
    // Flooring goes down for negatives too, so -0.05 becomes -0.0625.
    return unitPerPixel * std::floor(coordinate / unitPerPixel);
}

Vector3 PixelSnapping::SnapAll(Vector3 value) const {
    return {Snap(value.x), Snap(value.y), Snap(value.z)};
}

void PixelSnapping::PixelSnap(Camera&) {
    if (!tr) {
        return;
    }
    Vector3 current = tr->Position();
    switch (mode) {
    case Mode::Static:
        position = current;
        snappedPosition = SnapAll(current);
        break;
    case Mode::Dynamic: {
        // Compares true positions, as the last render's snap has been reverted by now; comparing
        // with the snapped place would read a resting object as moving.
        Vector3 moved = current - position;
        // The engine's vector equality: within 0.00001 units.
        bool still = moved.x * moved.x + moved.y * moved.y + moved.z * moved.z < 1e-10f;
        if (still) {
            stopcount++;
            // With a count of 2 the first two still renders draw the true place and the third
            // snaps; with 0 the first still render snaps.
            snappedPosition = stopcount > dynamicStopFrameCount ? SnapAll(current) : current;
        } else {
            stopcount = 0;
            snappedPosition = current;
        }
        position = current;
        break;
    }
    default:
        return;
    }
    tr->SetPosition(snappedPosition);
}

void PixelSnapping::RevertPosition(Camera&) {
    if (tr) {
        tr->SetPosition(position);
    }
}

void NorivePixelSnapSetter::Describe(Type<NorivePixelSnapSetter>&) {}
DEFINE_TYPE(NorivePixelSnapSetter)

void NorivePixelSnapSetter::OnFirstFrame() {
    SetSnapping(true);
}

void NorivePixelSnapSetter::OnDisable() {
    SetSnapping(false);
}

void NorivePixelSnapSetter::SetSnapping(bool enabled) {
    SceneObject* sprite = Runtime::Current().Find(characterSpriteName);
    PixelSnapping* snapping = sprite ? sprite->GetComponent<PixelSnapping>() : nullptr;
    if (snapping) {
        snapping->SetEnabled(enabled);
    }
}

} // namespace Quorrin
