#pragma once
/// Particles drawn as sprites: emitted from the object's position into a cone around its up axis, moved by
/// their speed and gravity in world space, and faded out over their lifetime. They move in the animation
/// phase of the frame, by scaled time times the simulation speed.

#include "platform/base/math.h"
#include "platform/object/type.h"
#include "platform/render/renderer.h"

#include <vector>

namespace Platform {

class Sprite;

enum class ParticleStop { StopEmitting, StopEmittingAndClear };

/// Particles emitted all at once at a time into each cycle of emission, and again `cycles - 1` times
/// after it, `interval` seconds apart.
struct ParticleBurst {
    static void Describe(Type<ParticleBurst>& type);
    float time = 0.0f;
    int count = 30;
    int cycles = 1;
    float interval = 0.01f;
};

class ParticleSystem : public Renderer {
    DESCRIBED(ParticleSystem, Renderer)

public:
    struct Particle {
        Vector3 position{0.0f};
        Vector3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        Color color = Color::White();
    };

    /// Gravity at a modifier of 1, in world units per second squared.
    static constexpr Vector3 gravity{0.0f, -9.81f, 0.0f};

    ParticleSystem();
    ~ParticleSystem() override;

    /// Seconds that one cycle of emission lasts.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;
    /// World units per second.
    float startSpeed = 5.0f;
    /// World units across.
    float startSize = 1.0f;
    Color startColor = Color::White();
    float gravityModifier = 0.0f;
    float simulationSpeed = 1.0f;
    /// Particles a second while emitting.
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    /// The half-angle, in degrees, of the cone that particles leave in.
    float spreadAngle = 25.0f;
    /// The alpha a particle ends its life with, as a share of the one it started with.
    float endAlpha = 0.0f;
    /// Seeds each play, so that a run looks the same every time.
    int randomSeed = 1;
    /// White squares without one.
    Ref<Sprite> sprite;

    void Play();
    /// Holds every particle where it is until the next play.
    void Pause();
    void Stop(ParticleStop behaviour = ParticleStop::StopEmitting);
    void Clear();
    /// Emits at once, playing or not, up to `maxParticles`.
    void Emit(int count);
    /// Runs the simulation forward by `seconds` at once, from the start when `restart`, and leaves the
    /// system paused there.
    void Simulate(float seconds, bool restart = true);

    /// Emitting, and not paused.
    bool IsPlaying() const { return playing && !paused; }
    bool IsPaused() const { return paused; }
    bool IsStopped() const { return !playing && !paused; }
    /// Emitting, or with particles left.
    bool IsAlive() const { return playing || !particles.empty(); }
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    /// Seconds into the present cycle.
    float Time() const { return time; }
    const std::vector<Particle>& Particles() const { return particles; }

    /// Moves the system on by `seconds` of scaled time; the renderer calls it once a frame.
    void Advance(float seconds);
    void Submit(RenderQueue& queue) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Step(float seconds);
    /// Emits the bursts due in [from, to) of the present cycle.
    void EmitBursts(float from, float to);
    void EmitOne();

    std::vector<Particle> particles;
    Random random;
    float time = 0.0f;
    /// Seconds of emission since play, and the particles they have given.
    double emitClock = 0.0;
    int64_t emitted = 0;
    bool playing = false;
    bool paused = false;
    bool awoken = false;
};

} // namespace Platform
