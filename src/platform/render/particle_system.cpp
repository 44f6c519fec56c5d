/*
 * Simulates particles on the CPU and submits each as a quad that faces the camera. `Advance` and
 * `Simulate` both feed `Step`, which moves and retires the living particles before it emits new
 * ones from bursts and the steady rate. `Play`, `Pause` and `Stop` only change the flags and
 * clocks that `Step` and `Advance` read. Emission can end while particles remain; they keep moving
 * until their lifetimes run out.
 */
#include "platform/render/particle_system.h"

#include "platform/render/render_assets.h"
#include "platform/render/render_queue.h"
#include "platform/render/render_service.h"
#include "platform/scene/transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace Platform {

void ParticleBurst::Describe(Type<ParticleBurst>& type) {
    FIELDS(type, time, count, cycles, interval);
}

void ParticleSystem::Describe(Type<ParticleSystem>& type) {
    FIELDS(type, duration, looping, playOnAwake, startLifetime, startSpeed, startSize, startColor,
           gravityModifier, simulationSpeed, rateOverTime, bursts, maxParticles, spreadAngle, endAlpha,
           randomSeed, sprite);
    METHODS(type, Play, Pause, Clear);
}
DEFINE_TYPE(ParticleSystem)

namespace {
// Long runs are simulated in steps no longer than this, so that gravity bends paths the same way however
// the time arrives.
constexpr float longestStep = 1.0f / 30.0f;
} // namespace

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    RenderService::Get().particles.Add(this);
    // Only the first enable can start play by itself; enabling again leaves the state as it was.
    if (!awoken) {
        awoken = true;
        if (playOnAwake) {
            Play();
        }
    }
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    if (RenderService* service = RenderService::Find()) {
        service->particles.Remove(this);
    }
}

void ParticleSystem::Play() {
    // Resuming keeps the clocks and the random sequence. Only a play from rest, below, seeds and
    // resets them, and calling this while already playing changes nothing.
    if (paused) {
        paused = false;
        return;
    }
    if (!playing) {
        random.Seed(static_cast<uint64_t>(randomSeed));
        time = 0.0f;
        emitClock = 0.0;
        emitted = 0;
    }
    playing = true;
}

void ParticleSystem::Pause() {
    if (IsAlive()) {
        paused = true;
    }
}

void ParticleSystem::Stop(ParticleStop behaviour) {
    playing = false;
    paused = false;
    time = 0.0f;
    emitClock = 0.0;
    emitted = 0;
    if (behaviour == ParticleStop::StopEmittingAndClear) {
        particles.clear();
    }
}

void ParticleSystem::Clear() {
    particles.clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        EmitOne();
    }
}

void ParticleSystem::EmitOne() {
    // At the limit the new particle is skipped and no old one makes way. A negative limit counts
    // as 0.
    if (static_cast<int>(particles.size()) >= std::max(maxParticles, 0)) {
        return;
    }
    const Transform& transform = GetTransform();
    // A direction in the cone around the object's up axis, picked evenly over the cone's cap.
    float spread = Math::Clamp(spreadAngle, 0.0f, 180.0f) * Math::Deg2Rad;
    // Equal steps in cosine cover equal areas of a sphere, so the cosine is drawn evenly, not the
    // angle. With a spread of 90 degrees, a draw of 0.5 gives cosine 0.5, which is 60 degrees off
    // the axis.
    float cosine = Math::LerpUnclamped(1.0f, std::cos(spread), random.Value());
    float sine = std::sqrt(std::max(0.0f, 1.0f - cosine * cosine));
    float turn = random.Range(0.0f, 2.0f * Math::Pi);
    Vector3 local{sine * std::cos(turn), cosine, sine * std::sin(turn)};
    Particle particle;
    particle.position = transform.Position();
    particle.velocity = Math::Rotate(transform.Rotation(), local) * startSpeed;
    // Kept above zero because `Submit` divides the age by it.
    particle.lifetime = std::max(startLifetime, 1e-4f);
    particle.size = startSize;
    particle.color = startColor;
    particles.push_back(particle);
}

void ParticleSystem::Advance(float seconds) {
    if (paused || !IsAlive()) {
        return;
    }
    // The simulation speed is applied here only; `Simulate` passes its seconds on unscaled.
    Step(seconds * simulationSpeed);
}

void ParticleSystem::Simulate(float seconds, bool restart) {
    if (restart) {
        particles.clear();
        // Clearing both flags makes `Play` take its path from rest, which seeds the random numbers
        // and resets the clocks.
        playing = false;
        paused = false;
        Play();
    } else if (!playing) {
        playing = true;
    }
    float left = std::max(seconds, 0.0f);
    while (left > 0.0f) {
        float step = std::min(left, longestStep);
        Step(step);
        left -= step;
    }
    // `Advance` does nothing while this is set, so the result holds until `Play` resumes from it.
    paused = true;
}

void ParticleSystem::Step(float seconds) {
    if (seconds <= 0.0f) {
        return;
    }
    Vector3 pull = gravity * gravityModifier * seconds;
    for (Particle& particle : particles) {
        particle.age += seconds;
        // Velocity changes before position, so this step's gravity already acts on this step's
        // movement.
        particle.velocity += pull;
        particle.position += particle.velocity * seconds;
    }
    // Runs before emission, so that expired particles free their places under `maxParticles`, and
    // new ones start at age 0.
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    if (!playing) {
        return;
    }
    float emitting = seconds;
    if (!looping) {
        // A single cycle emits only up to its end: at time 4.9 of 5, a step of 0.2 counts 0.1.
        emitting = std::max(0.0f, std::min(seconds, duration - time));
    }
    EmitBursts(time, time + seconds);
    time += seconds;
    // Counted from the whole time emitted rather than added up per step, and with a thousandth of a
    // particle to spare, so that the rounding of many short steps never loses one.
    emitClock += emitting;
    // At 10 a second, 0.25 seconds give 2.5, so 2 are due in all; if 1 was already emitted, 1
    // follows. A lowered rate can make the difference negative, for which `Emit` does nothing.
    auto due = static_cast<int64_t>(std::floor(emitClock * std::max(rateOverTime, 0.0f) + 1e-3));
    Emit(static_cast<int>(due - emitted));
    emitted = due;
    if (looping && duration > 0.0f) {
        // Keeps the overshoot: 5.1 in a cycle of 5 carries on at 0.1.
        time = std::fmod(time, duration);
    } else if (!looping && time >= duration) {
        playing = false;
        time = duration;
    }
}

void ParticleSystem::EmitBursts(float from, float to) {
    for (const ParticleBurst& burst : bursts) {
        for (int cycle = 0; cycle < std::max(burst.cycles, 1); ++cycle) {
            float at = burst.time + static_cast<float>(cycle) * std::max(burst.interval, 0.0f);
            if (at >= duration) {
                break;
            }
            // A step that runs past the end of a looping cycle also reaches into the next one.
            bool due = at >= from && at < to;
            // With a duration of 5, a step from 4.9 to 5.1 emits a burst set at 0.05, as 5.05
            // falls inside it. The next step starts at 0.1, so the burst is not repeated.
            bool dueNextCycle = looping && at + duration >= from && at + duration < to;
            if (due || dueNextCycle) {
                Emit(burst.count);
            }
        }
    }
}

void ParticleSystem::Submit(RenderQueue& queue) {
    if (particles.empty()) {
        return;
    }
    const Sprite* shown = sprite.Get();
    Rect bounds;
    Rect uv{0, 0, 1, 1};
    const TextureAsset* picture = shown ? shown->Geometry(bounds, uv) : nullptr;
    // The GPU texture is asked for only when the queue is drawing; otherwise the quads carry null.
    const Texture* texture = picture && queue.Drawing() ? &picture->Gpu() : nullptr;
    if (queue.Drawing()) {
        PrepareMaterials(queue);
    }
    // Particles face the camera.
    Matrix4x4 facing = glm::mat4_cast(queue.View().rotation);
    for (const Particle& particle : particles) {
        SpriteQuad quad;
        // Turns the quad about its own centre first, then moves it; the other order would swing it
        // around the world origin.
        quad.transform = glm::translate(Matrix4x4(1.0f), particle.position) * facing;
        quad.key = queue.KeyFor(*this, particle.position);
        float half = particle.size * 0.5f;
        quad.rect = {-half, -half, particle.size, particle.size};
        quad.uv = uv;
        float life = Math::Clamp01(particle.age / particle.lifetime);
        quad.color = particle.color;
        // With a start alpha of 0.8 and an end alpha of 0, a particle a quarter through its life
        // draws at 0.6.
        quad.color.a *= Math::LerpUnclamped(1.0f, endAlpha, life);
        quad.texture = texture;
        quad.material = SharedMaterial();
        queue.AddSprite(quad);
    }
}

} // namespace Platform
