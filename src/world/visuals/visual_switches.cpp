/*
 * Changes how an object shows by acting on components and on the transform beside it. Invisible
 * and LightSwitch only set enabled flags. AlignToCamera works in a fixed order, rotation,
 * distance, then scale, because the scale is reckoned from the distance. It also writes its
 * results back to its own fields, so a later Align() builds on an earlier one.
 */
#include "world/visuals/visual_switches.h"

#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "world/cameras/camera.h"

namespace Tovel {

using Platform::Vector3;
namespace Math = Platform::Math;

void Invisible::Describe(Platform::Type<Invisible>& type) {
    FIELDS(type, affectOwnObject, childrenToAffect);
}
DEFINE_TYPE(Invisible)

void Invisible::OnCreate() {
    Platform::Renderer* own = Owner().GetComponent<Platform::Renderer>();
    if (childrenToAffect == ChildrenToAffect::None) {
        if (own && affectOwnObject) {
            own->SetEnabled(false);
        }
        return;
    }
    auto inactive = childrenToAffect == ChildrenToAffect::All ? Platform::IncludeInactive::Yes
                                                              : Platform::IncludeInactive::No;
    for (Platform::Renderer* renderer : Owner().GetComponentsInChildren<Platform::Renderer>(inactive)) {
        // The search can return the object's own renderer among the children's, so it is singled
        // out here.
        if (renderer != own || affectOwnObject) {
            renderer->SetEnabled(false);
        }
    }
}

void LightSwitch::Describe(Platform::Type<LightSwitch>& type) {
    FIELDS(type, enableOnStart);
    METHODS(type, TurnOn, TurnOff, Switch);
}
DEFINE_TYPE(LightSwitch)

void LightSwitch::Switch(bool turnOn) {
    if (Platform::Light* light = Owner().GetComponent<Platform::Light>()) {
        light->SetEnabled(turnOn);
    }
}

void AlignToCamera::Describe(Platform::Type<AlignToCamera>& type) {
    FIELDS(type, cameraToAlignTo, lockDistance, distanceToCamera, lockScale, scaleFactor, alignType);
    METHODS(type, Align, CalculateScale);
}
DEFINE_TYPE(AlignToCamera)

void AlignToCamera::Align() {
    _Camera* camera = cameraToAlignTo.Get();
    if (!camera) {
        return;
    }
    Platform::Transform& transform = GetTransform();
    Platform::Transform& view = camera->GetTransform();
    if (alignType == AlignType::CopyFullRotation) {
        transform.SetRotation(view.Rotation());
    } else {
        Vector3 euler = transform.EulerAngles();
        // Only the heading is taken from the camera; the object's own tilt and roll stay.
        transform.SetEulerAngles({euler.x, view.EulerAngles().y, euler.z});
    }
    if (lockDistance) {
        if (distanceToCamera < 0.0f) {
            distanceToCamera = 0.0f;
        }
        // A distance of 0 stands for "not yet measured". The first call might store 5; if the
        // camera then backs off to 8, the next call brings the object back to 5.
        if (Math::Approximately(distanceToCamera, 0.0f)) {
            distanceToCamera = Math::Distance(transform.Position(), view.Position());
        }
        if (distanceToCamera > 0.0f) {
            Vector3 away = transform.Position() - view.Position();
            // An object exactly at the camera has no direction from it, so the camera's forward is
            // used.
            Vector3 direction = Math::Magnitude(away) > 0.0f ? Math::Normalize(away) : view.Forward();
            transform.SetPosition(view.Position() + direction * distanceToCamera);
        }
        if (lockScale) {
            CalculateScale();
            transform.SetLocalScale(
                {distanceToCamera * scaleFactor.x, distanceToCamera * scaleFactor.y, 0.0f});
        }
    }
    if (!lockScale) {
        // Clearing the factor makes the next locked call measure the scale anew.
        scaleFactor = Platform::Vector2(0.0f);
    }
}

void AlignToCamera::CalculateScale() {
    // A scale of 2 at distance 4 gives a factor of 0.5, which Align() turns into a scale of 5 at
    // distance 10.
    if (scaleFactor == Platform::Vector2(0.0f) && distanceToCamera > 0.0f) {
        Vector3 scale = GetTransform().LocalScale();
        scaleFactor = {scale.x / distanceToCamera, scale.y / distanceToCamera};
    }
}

} // namespace Tovel
