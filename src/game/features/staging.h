#pragma once
/// Staging for the story's big moments: the post-processing moods of a scene, a sprite's own animated
/// material, and the ending room with its final spectacle. Scene animations and timeline signals call
/// these operations; no code does, and nothing here is saved.

#include "platform/scene/component.h"
#include "platform/scene/tween.h"

#include <vector>

namespace Platform {
class AudioClipAsset;
class AudioSource;
class MaterialAsset;
class ParticleSystem;
class SpriteRenderer;
class Volume;
} // namespace Platform

namespace Quorrin {

class GateSyncSound;

/// Six post-processing volumes, one per mood, cross-faded along the chain normal, fireFly, fuon, dark,
/// whiteOut, black. Each change touches only its own mood and that mood's neighbours, and first brings
/// every fade still running to its end.
class ProductionEffectController : public Platform::Component {
    DESCRIBED(ProductionEffectController, Platform::Component)

public:
    void ChangeToNormal();
    void ChangeToFireFly();
    void ChangeToFuon();
    void ChangeToDark();
    void ChangeToWhiteOut();
    void ChangeToBlack();

    Platform::Ref<Platform::Volume> volume_normal;
    Platform::Ref<Platform::Volume> volume_fireFly;
    Platform::Ref<Platform::Volume> volume_fuon;
    Platform::Ref<Platform::Volume> volume_dark;
    Platform::Ref<Platform::Volume> volume_whiteOut;
    Platform::Ref<Platform::Volume> volume_black;

protected:
    void OnFirstFrame() override;

private:
    void SetNormalVolume(bool isOn);
    void SetFireFlyVolume(bool isOn);
    void SetFuonVolume(bool isOn);
    void SetDarkVolume(bool isOn);
    void SetWhiteOutVolume(bool isOn);
    void SetBlackVolume(bool isOn);
    /// Fades up to `fullWeight` or down to 0; a volume already where it is asked to be is left alone.
    void SetVolume(const Platform::Ref<Platform::Volume>& volume, float fullWeight, bool isOn);
    /// Ends every running fade at its end value, so a fading-out volume ends deactivated.
    void StopTweens();

    std::vector<Platform::Tween> runningTweeners;
};

/// Gives one sprite its own copy of a material and writes the animated `alpha` into it as "_Alpha" every
/// frame.
class APShaderEffect : public Platform::Component {
    DESCRIBED(APShaderEffect, Platform::Component)

public:
    Platform::Ref<Platform::MaterialAsset> sourceMaterial;
    /// Driven by the object's animation.
    float alpha = 1.0f;

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    Platform::Ref<Platform::SpriteRenderer> spriteRenderer;
};

/// Keeps the in-game menu out of sight while the ending room is active, and can end all speech.
class EndRoomController : public Platform::Component {
    DESCRIBED(EndRoomController, Platform::Component)

public:
    static constexpr const char* inGameMenuName = "InGame";

    void KillDialog();

protected:
    void OnFirstFrame() override;
    void OnDisable() override;
};

/// The ending's final spectacle, in steps that the scene's animation calls in order: figures fade out as
/// disks fade in, the disks fall and break apart in three groups, and the flowers' glow changes colour.
class EndVorls : public Platform::Component {
    DESCRIBED(EndVorls, Platform::Component)

public:
    void Burst();
    void Fall();
    void BreakDiskA();
    void BreakDiskB();
    void BreakDiskC();
    void BreakDiskD();
    void BreakDiskE();
    void BreakDiskF();
    void BreakDiskG();

    std::vector<Platform::Ref<Platform::SpriteRenderer>> vorls;
    std::vector<Platform::Ref<Platform::SpriteRenderer>> disks;
    Platform::Ref<Platform::MaterialAsset> flowerMaterial;
    /// The glow at the start, and the working colour that the later colour tweens move.
    Platform::Color startMateralColor = Platform::Color::White();
    Platform::Color stopMateralColor = Platform::Color::White();
    Platform::Color endMaterialColor = Platform::Color::White();
    /// Seconds between successive disks or figures, counted by index in the whole list.
    float delaty = 0.025f;
    Platform::Ref<GateSyncSound> syncSound;
    /// Group A is disks [0, breakA), group B [breakA, breakB), group C the rest.
    int breakA = 2;
    int breakB = 7;
    Platform::Ref<Platform::ParticleSystem> breakAParticle;
    Platform::Ref<Platform::ParticleSystem> breakBParticle;
    Platform::Ref<Platform::ParticleSystem> breakCParticle;
    std::vector<Platform::Ref<Platform::ParticleSystem>> breakDParticles;
    Platform::Ref<Platform::ParticleSystem> breakGParticle;
    Platform::Ref<Platform::AudioClipAsset> sandSound;
    Platform::Ref<Platform::AudioSource> source;

protected:
    void OnFirstFrame() override;

private:
    /// Fades the disks in [from, to), clamped to the list, then plays the group's burst.
    void BreakGroup(int from, int to, const Platform::Ref<Platform::ParticleSystem>& burst);
    void WriteGlow(bool withAlpha);
};

} // namespace Quorrin
