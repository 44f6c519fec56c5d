/*
 * Fades post-processing volumes in and out by tweening their weights, and feeds an animated alpha
 * into one sprite's material. The mood changes share one path: end the running fades, then let
 * SetVolume bring the wanted volume up and its neighbours down. Whether a volume is on is read
 * from its object being active, not from a flag, and a fade-out clears that state only when it
 * completes. So StopTweens must come before the first SetVolume of a change.
 */
#include "game/features/staging.h"

#include "platform/render/render_assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/volume.h"
#include "platform/scene/scene_object.h"

#include <memory>

namespace Quorrin {

using namespace Platform;

namespace {

constexpr float moodFadeSeconds = 1.0f;

bool VolumeOn(const Volume& volume) {
    return volume.Owner().ActiveInHierarchy();
}

} // namespace

void ProductionEffectController::Describe(Type<ProductionEffectController>& type) {
    FIELDS(type, volume_normal, volume_fireFly, volume_fuon, volume_dark, volume_whiteOut, volume_black);
    METHODS(type, ChangeToNormal, ChangeToFireFly, ChangeToFuon, ChangeToDark, ChangeToWhiteOut,
            ChangeToBlack);
}
DEFINE_TYPE(ProductionEffectController)

void ProductionEffectController::OnFirstFrame() {
    const Ref<Volume>* others[] = {&volume_fireFly, &volume_fuon, &volume_dark, &volume_whiteOut,
                                   &volume_black};
    // Half weight is this mood's full strength, the same value SetNormalVolume fades up to.
    if (volume_normal) {
        volume_normal->weight = 0.5f;
        volume_normal->Owner().SetActive(true);
    }
    // Weight 0 and inactive is what SetVolume takes for off, so the first change to one of these
    // fades it up from nothing.
    for (const Ref<Volume>* volume : others) {
        if (*volume) {
            (*volume)->weight = 0.0f;
            (*volume)->Owner().SetActive(false);
        }
    }
}

void ProductionEffectController::ChangeToNormal() {
    StopTweens();
    SetNormalVolume(true);
    SetFireFlyVolume(false);
}

void ProductionEffectController::ChangeToFireFly() {
    StopTweens();
    SetNormalVolume(false);
    SetFireFlyVolume(true);
    SetFuonVolume(false);
}

void ProductionEffectController::ChangeToFuon() {
    StopTweens();
    SetFireFlyVolume(false);
    SetFuonVolume(true);
    SetDarkVolume(false);
}

void ProductionEffectController::ChangeToDark() {
    StopTweens();
    SetFuonVolume(false);
    SetDarkVolume(true);
    SetWhiteOutVolume(false);
}

void ProductionEffectController::ChangeToWhiteOut() {
    StopTweens();
    SetDarkVolume(false);
    SetBlackVolume(false);
    SetWhiteOutVolume(true);
}

// The last mood of the chain has whiteOut as its single neighbour, so two volumes are touched here
// rather than three.
void ProductionEffectController::ChangeToBlack() {
    StopTweens();
    SetBlackVolume(true);
    SetWhiteOutVolume(false);
}

void ProductionEffectController::SetNormalVolume(bool isOn) {
    SetVolume(volume_normal, 0.5f, isOn);
}

void ProductionEffectController::SetFireFlyVolume(bool isOn) {
    SetVolume(volume_fireFly, 0.5f, isOn);
}

void ProductionEffectController::SetFuonVolume(bool isOn) {
    SetVolume(volume_fuon, 1.0f, isOn);
}

void ProductionEffectController::SetDarkVolume(bool isOn) {
    SetVolume(volume_dark, 1.0f, isOn);
}

void ProductionEffectController::SetWhiteOutVolume(bool isOn) {
    SetVolume(volume_whiteOut, 1.0f, isOn);
}

void ProductionEffectController::SetBlackVolume(bool isOn) {
    SetVolume(volume_black, 0.5f, isOn);
}

void ProductionEffectController::SetVolume(const Ref<Volume>& volume, float fullWeight, bool isOn) {
    // A volume that is fading out is still active and counts as on. Were its fade not ended first,
    // a request to turn it on would be dropped here, and the fade would then switch it off.
    if (!volume || VolumeOn(*volume) == isOn) {
        return;
    }
    Ref<Volume> target = volume;
    auto get = [target] {
        return target->weight;
    };
    auto set = [target](float weight) {
        target->weight = weight;
    };
    if (isOn) {
        // Activated before the fade, so that the rising weight shows and the volume counts as on
        // from the first moment.
        volume->Owner().SetActive(true);
        runningTweeners.push_back(
            TweenFloat(get, set, fullWeight, moodFadeSeconds, volume->Life()).SetEase(Ease::OutSine));
        return;
    }
    Tween fade = TweenFloat(get, set, 0.0f, moodFadeSeconds, volume->Life()).SetEase(Ease::OutSine);
    // Deactivated only once the weight has reached 0, so the mood does not vanish in one step.
    fade.OnComplete([target] {
        if (target) {
            target->Owner().SetActive(false);
        }
    });
    runningTweeners.push_back(std::move(fade));
}

void ProductionEffectController::StopTweens() {
    // The list is emptied before the first Kill, because ending a fade runs its completion
    // callback, and the member then already stands ready for the next change's fades.
    std::vector<Tween> running = std::move(runningTweeners);
    runningTweeners.clear();
    for (Tween& tween : running) {
        tween.Kill(true);
    }
}

void APShaderEffect::Describe(Type<APShaderEffect>& type) {
    FIELDS(type, sourceMaterial, alpha);
}
DEFINE_TYPE(APShaderEffect)

void APShaderEffect::OnFirstFrame() {
    spriteRenderer = GetComponent<SpriteRenderer>();
    if (spriteRenderer && sourceMaterial) {
        // A copy of its own, so that this sprite's alpha reaches no other user of the source material.
        spriteRenderer->SetSharedMaterial(std::make_shared<Material>(*sourceMaterial->Shared()));
    }
}

void APShaderEffect::OnUpdate() {
    if (spriteRenderer) {
        if (Material* material = spriteRenderer->SharedMaterial()) {
            material->SetFloat("_Alpha", alpha);
        }
    }
}

} // namespace Quorrin
