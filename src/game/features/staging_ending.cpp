/*
 * Holds the in-game menu back during the ending room and runs the closing sequence of sprite,
 * particle and glow changes. Each step starts its tweens and returns at once, so the pauses
 * between steps belong to the caller. Sprite fades and falls are staggered by list index and run
 * unscaled. The glow has one working colour, startMateralColor, which the last two steps tween and
 * WriteGlow copies into the flower material.
 */
#include "game/features/staging.h"

#include "core/kick_starter.h"
#include "game/features/scene_props.h"
#include "interface/dialog.h"
#include "interface/menus/menu.h"
#include "interface/player_menus.h"
#include "platform/audio/audio_assets.h"
#include "platform/audio/audio_source.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

#include <algorithm>

namespace Quorrin {

using namespace Platform;

namespace {

/// Moves only the alpha of a sprite's colour.
Tween TweenSpriteAlpha(SpriteRenderer& sprite, float to, float duration) {
    // The tween outlives this call, so it holds its own Ref and is tied to the sprite's Life().
    Ref<SpriteRenderer> target = &sprite;
    return TweenFloat([target] { return target->color.a; },
                      [target](float alpha) { target->color.a = alpha; }, to, duration, sprite.Life());
}

} // namespace

void EndRoomController::Describe(Type<EndRoomController>& type) {
    METHODS(type, KillDialog);
}
DEFINE_TYPE(EndRoomController)

void EndRoomController::OnFirstFrame() {
    // With the type set to Manual the menu no longer appears by itself. OnDisable sets
    // DuringGameplay outright rather than a value remembered here, so that is the type the menu
    // has after the room.
    if (Tovel::Menu* menu = Tovel::PlayerMenus::GetMenuWithName(inGameMenuName)) {
        menu->appearType = Tovel::AppearType::Manual;
    }
}

void EndRoomController::OnDisable() {
    // At shutdown the menus may be gone already.
    if (!Tovel::KickStarter::playerMenus()) {
        return;
    }
    if (Tovel::Menu* menu = Tovel::PlayerMenus::GetMenuWithName(inGameMenuName)) {
        menu->appearType = Tovel::AppearType::DuringGameplay;
    }
}

void EndRoomController::KillDialog() {
    if (Tovel::Dialog* dialog = Tovel::KickStarter::dialog()) {
        dialog->KillDialog(true, false, Tovel::SpeechMenuLimit::All, Tovel::SpeechMenuType::All, "");
    }
}

void EndVorls::Describe(Type<EndVorls>& type) {
    FIELDS(type, vorls, disks, flowerMaterial, startMateralColor, stopMateralColor, endMaterialColor, delaty,
           syncSound, breakA, breakB, breakAParticle, breakBParticle, breakCParticle, breakDParticles,
           breakGParticle, sandSound, source);
    METHODS(type, Burst, Fall, BreakDiskA, BreakDiskB, BreakDiskC, BreakDiskD, BreakDiskE, BreakDiskF,
            BreakDiskG);
}
DEFINE_TYPE(EndVorls)

void EndVorls::OnFirstFrame() {
    WriteGlow(true);
}

// Writes into the asset's shared material, not a copy, so the glow reaches whatever else draws
// with it.
void EndVorls::WriteGlow(bool withAlpha) {
    if (!flowerMaterial) {
        return;
    }
    Material& material = *flowerMaterial->Shared();
    material.SetColor("_Emmision", startMateralColor);
    // The extra alpha is a property apart from the colour. BreakDiskF leaves it as it was, while
    // the first frame and BreakDiskG write it too.
    if (withAlpha) {
        material.SetFloat("_ExtraAlpha", startMateralColor.a);
    }
}

void EndVorls::Burst() {
    // Figure j hands over to disk j; a figure without a disk just fades.
    for (size_t j = 0; j < vorls.size(); j++) {
        // With the default delaty of 0.025, pair 4 starts at 0.1 seconds and is done at 0.6.
        float delay = delaty * static_cast<float>(j);
        if (vorls[j]) {
            TweenSpriteAlpha(*vorls[j], 0.0f, 0.5f).SetEase(Ease::OutSine).SetDelay(delay).SetUnscaled();
        }
        if (j < disks.size() && disks[j]) {
            TweenSpriteAlpha(*disks[j], 1.0f, 0.5f).SetEase(Ease::OutSine).SetDelay(delay).SetUnscaled();
        }
    }
}

// The landing point is local to each disk's parent and replaces x and z as well as y, so a disk
// that starts to one side also slides to the middle as it drops.
void EndVorls::Fall() {
    // 10 pixels below the parent's origin at 32 pixels per unit.
    constexpr Vector3 landing(0.0f, -0.3125f, 0.0f);
    for (size_t i = 0; i < disks.size(); i++) {
        if (disks[i]) {
            TweenLocalPosition(disks[i]->GetTransform(), landing, 0.5f)
                .SetEase(Ease::OutBounce)
                .SetDelay(delaty * static_cast<float>(i))
                .SetUnscaled();
        }
    }
}

void EndVorls::BreakGroup(int from, int to, const Ref<ParticleSystem>& burst) {
    int count = static_cast<int>(disks.size());
    // The lower end is clamped first and then bounds the upper one, so a reversed pair gives an
    // empty range instead of an invalid clamp. With 5 disks and the default breaks of 2 and 7,
    // group B fades disks 2 to 4 and group C none.
    from = std::clamp(from, 0, count);
    to = std::clamp(to, from, count);
    for (int index = from; index < to; index++) {
        if (disks[index]) {
            // The stagger counts the disk's index in the whole list, not within its group.
            TweenSpriteAlpha(*disks[index], 0.0f, 0.5f)
                .SetEase(Ease::OutSine)
                .SetDelay(delaty * static_cast<float>(index))
                .SetUnscaled();
        }
    }
    // The burst plays at once, without waiting for the staggered fades, and also when the range
    // held no disk.
    if (burst) {
        burst->Play();
    }
}

void EndVorls::BreakDiskA() {
    BreakGroup(0, breakA, breakAParticle);
}

void EndVorls::BreakDiskB() {
    BreakGroup(breakA, breakB, breakBParticle);
}

void EndVorls::BreakDiskC() {
    BreakGroup(breakB, static_cast<int>(disks.size()), breakCParticle);
}

// Starts the sound and the particles that run on through the next steps: BreakDiskE stops the
// sound and slows the particles, and BreakDiskG stops them at last.
void EndVorls::BreakDiskD() {
    if (syncSound) {
        syncSound->Play();
    }
    for (const Ref<ParticleSystem>& particles : breakDParticles) {
        if (particles) {
            particles->Play();
        }
    }
}

// Slows the particles to a tenth of their speed over one second instead of stopping them, so they
// hang in view until the end of BreakDiskG's colour tween.
void EndVorls::BreakDiskE() {
    if (syncSound) {
        syncSound->Stop();
    }
    for (const Ref<ParticleSystem>& particles : breakDParticles) {
        if (!particles) {
            continue;
        }
        Ref<ParticleSystem> target = particles;
        TweenFloat([target] { return target->simulationSpeed; },
                   [target](float speed) { target->simulationSpeed = speed; }, 0.1f, 1.0f, particles->Life())
            .SetEase(Ease::OutSine);
    }
}

void EndVorls::BreakDiskF() {
    // These are the bursts that BreakGroup plays for the three disk groups, so they should have
    // been started before their gravity changes here.
    for (const Ref<ParticleSystem>* burst : {&breakAParticle, &breakBParticle, &breakCParticle}) {
        if (*burst) {
            (*burst)->gravityModifier = 1.0f;
        }
    }
    Ref<EndVorls> self = this;
    // Moves the working colour itself, so the later tween in BreakDiskG sets out from the colour
    // reached here and not from the one the scene began with.
    TweenColor([self] { return self->startMateralColor; },
               [self](Color value) { self->startMateralColor = value; }, stopMateralColor, 2.0f, Life())
        .SetEase(Ease::InOutSine)
        .OnUpdate([self] {
            if (self) {
                self->WriteGlow(false);
            }
        });
}

// Belongs after BreakDiskF's two-second tween has run out: both write startMateralColor, and
// neither ends the other.
void EndVorls::BreakDiskG() {
    if (breakGParticle) {
        breakGParticle->Play();
    }
    if (source) {
        // The source plays the clip it holds, so the sand sound is put in before Play.
        source->clip = sandSound;
        source->Play();
    }
    Ref<EndVorls> self = this;
    TweenColor([self] { return self->startMateralColor; },
               [self](Color value) { self->startMateralColor = value; }, endMaterialColor, 0.5f, Life())
        .SetEase(Ease::OutExpo)
        .OnUpdate([self] {
            if (self) {
                self->WriteGlow(true);
            }
        })
        .OnComplete([self] {
            if (!self) {
                return;
            }
            for (const Ref<ParticleSystem>& particles : self->breakDParticles) {
                if (particles) {
                    particles->Stop();
                }
            }
        });
}

} // namespace Quorrin
