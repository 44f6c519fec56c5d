/*
 * Saves and restores simple parts of a scene object: name, collider, trigger, particles, materials
 * and visibility. Each kind copies live component state into its own record and writes it as text;
 * loading goes the other way and changes nothing when `RecordToApply` gives no record. The
 * collider, trigger and visibility kinds also apply a start state on creation and set `loadedData`
 * once a record has been applied. Missing components are tolerated: saving then keeps the record's
 * default values or reports "off", and loading skips that part.
 */
#include "save/remember/remember_object_kinds.h"

#include "actions/trigger.h"
#include "core/asset_loader.h"
#include "core/kick_starter.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_assets.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "save/remember/remember_records.h"
#include "world/visuals/limit_visibility.h"
#include "world/visuals/sprite_fader.h"
#include "world/visuals/tint_map.h"

namespace Tovel {

// These kinds have no settings of their own to register, so the body stays empty, but
// `DEFINE_TYPE` is still paired with it.
void RememberName::Describe(Platform::Type<RememberName>&) {}
DEFINE_TYPE(RememberName)

void RememberCollider::Describe(Platform::Type<RememberCollider>& type) {
    FIELDS(type, startState);
}
DEFINE_TYPE(RememberCollider)

void RememberTrigger::Describe(Platform::Type<RememberTrigger>& type) {
    FIELDS(type, startState);
}
DEFINE_TYPE(RememberTrigger)

void RememberParticleSystem::Describe(Platform::Type<RememberParticleSystem>&) {}
DEFINE_TYPE(RememberParticleSystem)

void RememberMaterial::Describe(Platform::Type<RememberMaterial>&) {}
DEFINE_TYPE(RememberMaterial)

void RememberVisibility::Describe(Platform::Type<RememberVisibility>& type) {
    FIELDS(type, startState, affectChildren, saveColour);
}
DEFINE_TYPE(RememberVisibility)

std::string RememberName::SaveData() {
    auto record = NewRecord<NameData>();
    record.newName = Owner().name;
    return Serializer::SaveScriptData(record);
}

void RememberName::LoadData(const std::string& stringData) {
    if (auto record = RecordToApply<NameData>(stringData)) {
        Owner().name = record->newName;
    }
}

namespace {

/// The 3D collider, else the 2D one; null without either.
Platform::Component* ColliderOf(const Platform::SceneObject& object) {
    // The 3D collider wins when an object has both, so saving, loading and the start state all act
    // on the same one and the 2D collider is left untouched.
    if (auto* collider = object.GetComponent<Platform::Collider>()) {
        return collider;
    }
    return object.GetComponent<Platform::Collider2D>();
}

// An object without a collider counts as off.
bool ColliderIsOn(const Platform::SceneObject& object) {
    Platform::Component* collider = ColliderOf(object);
    return collider && collider->Enabled();
}

void SetColliderOn(const Platform::SceneObject& object, bool isOn) {
    if (Platform::Component* collider = ColliderOf(object)) {
        collider->SetEnabled(isOn);
    }
}

} // namespace

void RememberCollider::OnCreate() {
    Remember::OnCreate();
    // The start state is skipped when there is no settings manager, even if it may otherwise be
    // applied.
    if (MayApplyStartState() && KickStarter::settingsManager()) {
        SetColliderOn(Owner(), startState == Tovel_OnOff::On);
    }
}

std::string RememberCollider::SaveData() {
    auto record = NewRecord<ColliderData>();
    record.isOn = ColliderIsOn(Owner());
    return Serializer::SaveScriptData(record);
}

void RememberCollider::LoadData(const std::string& stringData) {
    if (auto record = RecordToApply<ColliderData>(stringData)) {
        SetColliderOn(Owner(), record->isOn);
        loadedData = true;
    }
}

void RememberTrigger::OnCreate() {
    Remember::OnCreate();
    auto* trigger = Owner().GetComponent<Tovel_Trigger>();
    // Here the trigger's own `TurnOn` and `TurnOff` are used, and only on an active, enabled
    // component; `LoadData` sets the collider directly instead.
    if (trigger && MayApplyStartState() && IsActiveAndEnabled()) {
        if (startState == Tovel_OnOff::Off) {
            trigger->TurnOff();
        } else {
            trigger->TurnOn();
        }
    }
}

std::string RememberTrigger::SaveData() {
    auto record = NewRecord<TriggerData>();
    // The state is read from the collider, not from the trigger component, so it matches what
    // `LoadData` writes back.
    record.isOn = ColliderIsOn(Owner());
    return Serializer::SaveScriptData(record);
}

void RememberTrigger::LoadData(const std::string& stringData) {
    if (auto record = RecordToApply<TriggerData>(stringData)) {
        SetColliderOn(Owner(), record->isOn);
        loadedData = true;
    }
}

std::string RememberParticleSystem::SaveData() {
    auto record = NewRecord<ParticleSystemData>();
    // Without a particle system the record keeps its defaults and is still written.
    if (auto* particles = Owner().GetComponent<Platform::ParticleSystem>()) {
        record.isPlaying = particles->IsPlaying();
        record.isPaused = particles->IsPaused();
        record.currentTime = particles->Time();
    }
    return Serializer::SaveScriptData(record);
}

void RememberParticleSystem::LoadData(const std::string& stringData) {
    auto record = RecordToApply<ParticleSystemData>(stringData);
    auto* particles = Owner().GetComponent<Platform::ParticleSystem>();
    if (!record || !particles) {
        return;
    }
    // Playing is tested before paused, so a record with both flags set resumes playing. A system
    // stored as playing at 2.5 seconds is simulated to 2.5 and then played; one stored as paused
    // there is simulated to 2.5 and not played; one with neither flag is stopped.
    if (record->isPlaying) {
        particles->Simulate(record->currentTime);
        particles->Play();
    } else if (record->isPaused) {
        particles->Simulate(record->currentTime);
    } else {
        particles->Stop();
    }
}

void RememberVisibility::OnCreate() {
    Remember::OnCreate();
    // The limiter is looked up before the early return below, because `SaveData` and `LoadData`
    // rely on this reference even when no start state is applied.
    limitVisibility = Owner().GetComponent<LimitVisibility>();
    if (!MayApplyStartState()) {
        return;
    }
    bool on = startState == Tovel_OnOff::On;
    if (limitVisibility) {
        // The limiter holds the opposite sense: on means not locked off. While a limiter exists,
        // the object's own renderer is not switched here.
        limitVisibility->isLockedOff = !on;
    } else if (auto* renderer = Owner().GetComponent<Platform::Renderer>()) {
        renderer->SetEnabled(on);
    }
    if (affectChildren) {
        SetChildRenderers(on);
    }
}

void RememberVisibility::SetChildRenderers(bool enabled) {
    for (Platform::Renderer* renderer :
         Owner().GetComponentsInChildren<Platform::Renderer>(Platform::IncludeInactive::Yes)) {
        renderer->SetEnabled(enabled);
    }
}

std::string RememberVisibility::SaveData() {
    auto record = NewRecord<VisibilityData>();
    auto* sprite = Owner().GetComponent<Platform::SpriteRenderer>();
    // A sprite fader takes precedence over `saveColour`: with a fader, only its alpha is kept and
    // the colour members stay at their defaults.
    if (auto* fader = Owner().GetComponent<SpriteFader>()) {
        record.isFading = fader->isFading;
        // The fade's direction and times matter only while it runs; the alpha below is stored in
        // either case.
        if (fader->isFading) {
            record.isFadingIn = fader->fadeType == FadeType::fadeIn;
            record.fadeTime = fader->fadeTime;
            record.fadeStartTime = fader->fadeStartTime;
        }
        record.fadeAlpha = fader->GetAlpha();
    } else if (saveColour && sprite) {
        record.colourR = sprite->color.r;
        record.colourG = sprite->color.g;
        record.colourB = sprite->color.b;
        record.colourA = sprite->color.a;
    }
    // The tint follower adds its values to this same record, independently of the fader and the
    // colour.
    if (auto* follower = Owner().GetComponent<FollowTintMap>()) {
        follower->SaveData(record);
    }
    auto* renderer = Owner().GetComponent<Platform::Renderer>();
    auto* canvas = Owner().GetComponent<Platform::Canvas>();
    // The first source present decides: limiter, renderer, canvas, then a child. `LoadData` tests
    // the first three in the same order, so the state returns to the component it came from.
    if (limitVisibility) {
        record.isOn = !limitVisibility->isLockedOff;
    } else if (renderer) {
        record.isOn = renderer->Enabled();
    } else if (canvas) {
        record.isOn = canvas->Enabled();
    } else if (affectChildren) {
        // One child renderer stands for all of them, since loading sets every child to a single
        // state. With none found, `isOn` keeps its default.
        if (auto* child =
                Owner().GetComponentInChildren<Platform::Renderer>(Platform::IncludeInactive::Yes)) {
            record.isOn = child->Enabled();
        }
    }
    return Serializer::SaveScriptData(record);
}

void RememberVisibility::LoadData(const std::string& stringData) {
    auto record = RecordToApply<VisibilityData>(stringData);
    if (!record) {
        return;
    }
    auto* sprite = Owner().GetComponent<Platform::SpriteRenderer>();
    if (auto* fader = Owner().GetComponent<SpriteFader>()) {
        if (record->isFading) {
            // The fade starts again from the stored alpha, over its full time.
            fader->Fade(record->isFadingIn ? FadeType::fadeIn : FadeType::fadeOut, record->fadeTime,
                        record->fadeAlpha);
        } else {
            // A running fade is ended first, so that it cannot go on changing the alpha set next.
            fader->EndFade();
            fader->SetAlpha(record->fadeAlpha);
        }
    } else if (saveColour && sprite) {
        sprite->color = Platform::Color(record->colourR, record->colourG, record->colourB, record->colourA);
    }
    if (auto* follower = Owner().GetComponent<FollowTintMap>()) {
        follower->LoadData(*record);
    }
    if (limitVisibility) {
        limitVisibility->isLockedOff = !record->isOn;
    } else if (auto* renderer = Owner().GetComponent<Platform::Renderer>()) {
        renderer->SetEnabled(record->isOn);
    } else if (auto* canvas = Owner().GetComponent<Platform::Canvas>()) {
        canvas->SetEnabled(record->isOn);
    }
    // The children follow in addition to the object itself, and after it.
    if (affectChildren) {
        SetChildRenderers(record->isOn);
    }
    loadedData = true;
}

std::string RememberMaterial::SaveData() {
    auto record = NewRecord<MaterialData>();
    if (auto* renderer = Owner().GetComponent<Platform::Renderer>()) {
        std::vector<std::string> names;
        names.reserve(renderer->materials.size());
        for (const Platform::Ref<Platform::MaterialAsset>& material : renderer->materials) {
            // One name is stored for each slot, in slot order, because the position alone links a
            // name to its slot on load.
            names.push_back(AssetLoader::GetAssetInstanceID(material.Get()));
        }
        record._materialIDs = ArrayToString(names);
    }
    return Serializer::SaveScriptData(record);
}

// Replaces materials slot by slot by name. With stored names for two slots and a renderer of
// three, slots 0 and 1 are looked up and slot 2 keeps its material; names beyond the last slot are
// ignored.
void RememberMaterial::LoadData(const std::string& stringData) {
    auto record = RecordToApply<MaterialData>(stringData);
    auto* renderer = Owner().GetComponent<Platform::Renderer>();
    if (!record || !renderer || record->_materialIDs.empty()) {
        return;
    }
    std::optional<std::vector<std::string>> names = StringToStringArray(record->_materialIDs);
    // Text that cannot be read as a list leaves the renderer unchanged.
    if (!names) {
        return;
    }
    // The work is done on a copy, so the renderer receives the finished list in one step.
    std::vector<Platform::Ref<Platform::MaterialAsset>> slots = renderer->materials;
    for (size_t i = 0; i < std::min(slots.size(), names->size()); ++i) {
        if (Platform::MaterialAsset* found = AssetLoader::RetrieveMaterials((*names)[i])) {
            slots[i] = found;
        }
    }
    // Both lists are updated together: `materials` holds the assets that `SaveData` reads, and the
    // shared materials below are built from the same slots.
    renderer->materials = slots;
    std::vector<std::shared_ptr<Platform::Material>> shared;
    shared.reserve(slots.size());
    for (const Platform::Ref<Platform::MaterialAsset>& slot : slots) {
        // An empty slot passes on a null entry, which keeps the later materials at their own
        // positions.
        shared.push_back(slot ? slot->Shared() : nullptr);
    }
    renderer->SetSharedMaterials(std::move(shared));
}

} // namespace Tovel
