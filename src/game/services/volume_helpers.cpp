/*
 * Drives post-processing volumes with tweens. A focus change only moves `check`; OnUpdate copies
 * it into the profile on later frames, once OnFirstFrame has found a profile with an active depth
 * of field. The ending's fades write straight to the volumes' weights and keep no state here.
 */
#include "game/services/volume_helpers.h"

#include "platform/render/volume.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/tween.h"

namespace Quorrin {

void VolumeController::Describe(Platform::Type<VolumeController>& type) {
    FIELDS(type, volume, check, duration);
    METHODS(type, Change, SetTime);
}
DEFINE_TYPE(VolumeController)

void VolumeController::OnFirstFrame() {
    // Replaces whatever was assigned to `volume`. The depth of field is looked at only this once,
    // so one activated later is not picked up.
    volume = Owner().GetComponent<Platform::Volume>();
    if (volume && volume->profile && volume->profile->settings.depthOfField.active) {
        dof = volume->profile;
    }
}

// A volume without a depth of field has nothing to focus; the distance is kept for when it has one.
void VolumeController::OnUpdate() {
    if (dof) {
        dof->settings.depthOfField.focusDistance = check;
    }
}

void VolumeController::Change(int vol) {
    // The duration is handed over here, so SetTime has to come before the Change it is meant for.
    Platform::TweenFloat([this] { return check; }, [this](float value) { check = value; },
                         static_cast<float>(vol), duration, Life())
        .SetEase(Platform::Ease::InOutSine);
}

void VolumeController::SetTime(int time) {
    duration = static_cast<float>(time);
}

void EndVolumeChanger::Describe(Platform::Type<EndVolumeChanger>& type) {
    FIELDS(type, volumeA, volumeB, volumeC);
    METHODS(type, WeightAB, WeightBA, WeightAC);
}
DEFINE_TYPE(EndVolumeChanger)

void EndVolumeChanger::WeightAB() {
    Weigh(volumeA.Get(), volumeB.Get(), 1.0f);
}

void EndVolumeChanger::WeightBA() {
    Weigh(volumeB.Get(), volumeA.Get(), 1.0f);
}

void EndVolumeChanger::WeightAC() {
    Weigh(volumeA.Get(), volumeC.Get(), 2.0f);
}

void EndVolumeChanger::Weigh(Platform::Volume* falling, Platform::Volume* rising, float seconds) {
    constexpr float RisenWeight = 0.5f;
    auto weigh = [seconds](Platform::Volume* volume, float to) {
        // A missing volume drops only its own half of the fade.
        if (!volume) {
            return;
        }
        // Captured by value, because the tween goes on after this call has returned.
        Platform::Ref<Platform::Volume> target(volume);
        Platform::TweenFloat([target] { return target->weight; },
                             [target](float value) { target->weight = value; }, to, seconds, volume->Life())
            .SetEase(Platform::Ease::OutSine);
    };
    weigh(falling, 0.0f);
    weigh(rising, RisenWeight);
}

} // namespace Quorrin
