/*
 * Shows speech on a character's face in two separate ways. LipSyncTexture puts the texture for the
 * current frame index on one material of a renderer, either when SetFrame is called or again in
 * every late update. AutoLipSync finds its audio source and character in OnCreate, then in each
 * late update measures how loud the voice is, eases an opening towards that level and adds it to
 * one component of the jaw's rotation.
 */
#include "world/characters/lip_sync.h"

#include "core/tovel_debug.h"
#include "platform/audio/audio_source.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_assets.h"
#include "platform/render/texture.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "save/options.h"
#include "world/characters/char.h"

#include <algorithm>
#include <cmath>

namespace Tovel {

void LipSyncTexture::Describe(Platform::Type<LipSyncTexture>& type) {
    FIELDS(type, skinnedMeshRenderer, materialIndex, propertyName, textures, affectInLateUpdate);
}
DEFINE_TYPE(LipSyncTexture)

void AutoLipSync::Describe(Platform::Type<AutoLipSync>& type) {
    FIELDS(type, jawBone, coordinateToAffect, rotationFactor, isAdditive, bin, width);
}
DEFINE_TYPE(AutoLipSync)

void LipSyncTexture::SetFrame(int index, bool fromLateUpdate) {
    // Stored before any check: with affectInLateUpdate set, an ordinary call only records the
    // index, and OnLateUpdate applies it afterwards.
    thisFrameIndex = index;
    Platform::MeshRenderer* renderer = skinnedMeshRenderer.Get();
    if (index < 0 || index >= static_cast<int>(textures.size()) || affectInLateUpdate != fromLateUpdate ||
        !renderer) {
        return;
    }
    const std::vector<std::shared_ptr<Platform::Material>>& materials = renderer->GetMaterials();
    if (materialIndex < 0 || materialIndex >= static_cast<int>(materials.size()) ||
        !materials[static_cast<size_t>(materialIndex)]) {
        TovelDebug::LogWarning("Cannot find material index " + std::to_string(materialIndex) + " on " +
                                   renderer->Owner().name,
                               this);
        return;
    }
    Platform::TextureAsset* texture = textures[static_cast<size_t>(index)].Get();
    // An empty slot leaves the material with the texture it already shows, as an index out of
    // range does above.
    if (!texture) {
        return;
    }
    // The material refers to the asset's GPU copy, which the asset keeps for as long as it lives.
    materials[static_cast<size_t>(materialIndex)]->SetTexture(
        propertyName, std::shared_ptr<const Platform::Texture>(std::shared_ptr<const Platform::Texture>(),
                                                               &texture->GpuHeld()));
}

void LipSyncTexture::OnLateUpdate() {
    if (affectInLateUpdate) {
        SetFrame(thisFrameIndex, true);
    }
}

void AutoLipSync::OnCreate() {
    source = Owner().GetComponent<Platform::AudioSource>();
    character = Owner().GetComponent<Char>();
    if (Platform::Transform* jaw = jawBone.Get()) {
        // The jaw's rest pose, from which non-additive mode builds each frame's rotation. It is
        // read only here, so the jaw must be assigned and at rest by now.
        originalRotation = jaw->LocalRotation();
    }
}

float AutoLipSync::ReadLoudness(Platform::AudioSource& audio) {
    // At least one sample is requested, so the average below never divides by zero.
    samples.assign(static_cast<size_t>(std::max(width, 1)), 0.0f);
    audio.GetOutputData(samples, 0);
    float sum = 0.0f;
    for (float sample : samples) {
        sum += std::abs(sample);
    }
    float average = sum / static_cast<float>(samples.size());
    // This local hides the field of the same name, which OnLateUpdate uses for the level it
    // carries between frames.
    float volume = Options::GetSpeechVolume();
    if (volume > 0.0f) {
        // Cancels the player's speech volume so that a quieter setting does not close the mouth:
        // an average of 0.1 at volume 0.5 counts as 0.2. At volume 0 the division is skipped.
        average /= volume;
    }
    return average;
}

void AutoLipSync::OnLateUpdate() {
    Platform::Transform* jaw = jawBone.Get();
    if (!jaw || !source) {
        // Without a jaw or a voice there is nothing to open.
        return;
    }
    if (source->IsPlaying()) {
        float average = ReadLoudness(*source);
        if (std::abs(average - volume) > bin) {
            volume = average;
        }
        // The opening runs from 0 to 0.3: a level of 0.25 gives 0.15, and 0.5 or more gives the
        // full 0.3. It is written back to `volume`, so the next frame compares its loudness with
        // this scaled value.
        float opening = Platform::Math::Clamp01(2.0f * volume) * 0.3f;
        volume = opening;
        // Capped at 1 so that a long frame lands on the opening instead of passing it. A frame of
        // 0.02 with a factor of 10 covers a fifth of the gap.
        float rate = std::min(1.0f, Platform::Runtime::Current().time.deltaTime * std::abs(rotationFactor));
        output += (opening - output) * rate;
    } else {
        output = 0.0f;
    }
    // Once the character is silent and the mouth shut, the jaw is left to whatever else animates
    // it.
    if (character && !character->isTalking() && std::abs(output) < 1e-6f) {
        return;
    }
    // Additive mode starts from the jaw's current rotation, so something must pose the jaw anew
    // each frame or the offsets pile up.
    Platform::Quaternion base = isAdditive ? jaw->LocalRotation() : originalRotation;
    // The sign of rotationFactor only chooses the direction; its size has already set the speed
    // above.
    float offset = rotationFactor < 0.0f ? output : -output;
    switch (coordinateToAffect) {
    case Coord::W:
        base.w += offset;
        break;
    case Coord::X:
        base.x += offset;
        break;
    case Coord::Y:
        base.y += offset;
        break;
    case Coord::Z:
        base.z += offset;
        break;
    }
    // Written as it is, not renormalised: the offset is the opening.
    jawRotation = base;
    jaw->SetLocalRotation(jawRotation);
}

} // namespace Tovel
