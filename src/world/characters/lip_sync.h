#pragma once
/// Two mouths that need no shape group: a mouth texture swapped per phoneme frame, and a jaw bone that
/// opens with the loudness of the character's voice.

#include "platform/base/math.h"
#include "platform/scene/component.h"

#include <string>
#include <vector>

namespace Platform {
class AudioSource;
class MeshRenderer;
class TextureAsset;
class Transform;
} // namespace Platform

namespace Tovel {

class Char;

/// Shows phoneme frame i as texture i of one material of a mesh.
class LipSyncTexture : public Platform::Component {
    DESCRIBED(LipSyncTexture, Platform::Component)

public:
    /// Applies the frame's texture, when the frame is in the list and the call comes from the phase the
    /// component is set to act in; a material index outside the renderer's warns.
    void SetFrame(int index, bool fromLateUpdate);
    int ThisFrameIndex() const { return thisFrameIndex; }

    Platform::Ref<Platform::MeshRenderer> skinnedMeshRenderer;
    int materialIndex = 0;
    std::string propertyName = "uMainTex";
    std::vector<Platform::Ref<Platform::TextureAsset>> textures;
    /// Apply again after the frame's animation, which would otherwise overwrite the texture.
    bool affectInLateUpdate = false;

protected:
    void OnLateUpdate() override;

private:
    int thisFrameIndex = -1;
};

/// Which component of the jaw's local rotation quaternion the opening offsets.
enum class Coord : int { W, X, Y, Z };

/// Opens a jaw bone by the smoothed loudness of the speech source on the same object.
class AutoLipSync : public Platform::Component {
    DESCRIBED(AutoLipSync, Platform::Component)

public:
    Platform::Ref<Platform::Transform> jawBone;
    Coord coordinateToAffect = Coord::W;
    /// Its magnitude is the smoothing rate, its sign the direction in which the jaw opens.
    float rotationFactor = 10.0f;
    /// Offset the bone's rotation of this frame rather than its rotation at start.
    bool isAdditive = true;
    /// The smallest change of loudness taken up.
    float bin = 0.04f;
    /// Samples read a frame.
    int width = 64;

    float Output() const { return output; }

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    /// The loudness of the samples just played, taken relative to the speech volume.
    float ReadLoudness(Platform::AudioSource& source);

    float volume = 0.0f;
    float output = 0.0f;
    std::vector<float> samples;
    Platform::Quaternion jawRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Platform::Quaternion originalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Platform::Ref<Platform::AudioSource> source;
    Platform::Ref<Char> character;
};

} // namespace Tovel
