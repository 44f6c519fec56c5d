/*
 * Shows, hides, tints, fades and highlights scene objects, swaps their materials, drives their
 * blend shapes, and tests whether they are visible, present or tagged. AssignValues must come
 * first: it resolves targets and values into runtime fields, and Run, Skip and CheckCondition work
 * from those. An unresolved target makes Run return 0 and a check fail. The actions that can wait
 * do so in two calls: the first starts the change, raises isRunning and returns the seconds to
 * wait; the second lowers the flag and returns 0. Where Skip is defined here, it asks for the same
 * change with a time of 0.
 */
#include "actions/library/object/object_actions.h"

#include "actions/library/inventory/inventory_actions.h"
#include "core/kick_starter.h"
#include "core/tovel_debug.h"
#include "data/inventory/inv_item.h"
#include "data/runtime_inventory.h"
#include "interface/hotspots/highlight.h"
#include "platform/render/camera.h"
#include "platform/render/render_assets.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "save/constant_id.h"
#include "world/cameras/camera.h"
#include "world/characters/player.h"
#include "world/characters/shapeable.h"
#include "world/visuals/limit_visibility.h"
#include "world/visuals/sprite_fader.h"
#include "world/visuals/tint_map.h"

#include <algorithm>
#include <cmath>

namespace Tovel {

namespace {

Platform::SceneObject* PlayerObject() {
    Player* player = KickStarter::player();
    return player ? &player->Owner() : nullptr;
}

} // namespace

// Visibility.

void ActionVisible::Describe(Platform::Type<ActionVisible>& type) {
    FIELDS(type, obToAffect, constantID, parameterID, visState, affectChildren);
}
DEFINE_TYPE(ActionVisible)

void ActionVisible::AssignValues(const Parameters* parameters) {
    runtimeObToAffect = Assign::File(parameters, parameterID, constantID, obToAffect.Get());
}

float ActionVisible::Run() {
    Platform::SceneObject* object = runtimeObToAffect.Get();
    if (!object) {
        return 0.0f;
    }
    bool visible = visState == VisState::Visible;
    // Takes precedence over the renderer: an object with LimitVisibility has just its lock flag
    // changed in this chain. Hiding sets isLockedOff to true, showing sets it to false.
    if (LimitVisibility* limit = object->GetComponent<LimitVisibility>()) {
        limit->isLockedOff = !visible;
    } else if (Platform::Renderer* renderer = object->GetComponent<Platform::Renderer>()) {
        renderer->SetEnabled(visible);
    } else if (Platform::Canvas* canvas = object->GetComponent<Platform::Canvas>()) {
        canvas->SetEnabled(visible);
    }
    // The chain above settles one component on the object itself; this reaches further down.
    // Inactive children are included, so one that is activated later already has the chosen state.
    if (affectChildren) {
        for (Platform::Renderer* renderer :
             object->GetComponentsInChildren<Platform::Renderer>(Platform::IncludeInactive::Yes)) {
            renderer->SetEnabled(visible);
        }
    }
    return 0.0f;
}

void ActionVisibleCheck::Describe(Platform::Type<ActionVisibleCheck>& type) {
    FIELDS(type, obToAffect, constantID, parameterID, checkVisState);
}
DEFINE_TYPE(ActionVisibleCheck)

void ActionVisibleCheck::AssignValues(const Parameters* parameters) {
    runtimeObToAffect = Assign::File(parameters, parameterID, constantID, obToAffect.Get());
}

bool ActionVisibleCheck::CheckCondition() {
    Platform::SceneObject* object = runtimeObToAffect.Get();
    if (!object) {
        return false;
    }
    // Comes before the renderer tests because a sprite faded to alpha 0 can still have an enabled
    // renderer. Such an object fails in both modes.
    if (const SpriteFader* fader = object->GetComponent<SpriteFader>(); fader && fader->GetAlpha() <= 0.0f) {
        return false;
    }
    const Platform::Renderer* renderer = object->GetComponent<Platform::Renderer>();
    if (!renderer) {
        TovelDebug::LogWarning("Cannot check visibility of " + object->name +
                               " as it has no renderer component");
        return false;
    }
    if (checkVisState == CheckVisState::InScene) {
        return renderer->Enabled();
    }
    // Seen by the main camera: in front of it and inside its view.
    const Platform::Camera* camera = KickStarter::CameraMain();
    if (!renderer->IsActiveAndEnabled() || !camera) {
        return false;
    }
    // Only the object's position is projected, not its extent. A result of (1.0, 0.2, 4) passes,
    // since the edges count as inside; (0.5, 0.5, -3) fails on z, which catches points behind the
    // camera that x and y alone would let through.
    Platform::Vector3 viewport = camera->WorldToViewportPoint(object->GetTransform().Position());
    return viewport.z > 0.0f && viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f &&
           viewport.y <= 1.0f;
}

void ActionObjectCheck::Describe(Platform::Type<ActionObjectCheck>& type) {
    FIELDS(type, sceneObject, constantID, parameterID);
}
DEFINE_TYPE(ActionObjectCheck)

void ActionObjectCheck::AssignValues(const Parameters* parameters) {
    runtimeSceneObject = Assign::File(parameters, parameterID, constantID, sceneObject.Get());
}

bool ActionObjectCheck::CheckCondition() {
    Platform::SceneObject* object = runtimeSceneObject.Get();
    // Templates are not objects in play, and an object switched off by itself or through a parent
    // counts as absent too.
    return object && !object->IsTemplate() && object->ActiveInHierarchy();
}

void ActionTagCheck::Describe(Platform::Type<ActionTagCheck>& type) {
    FIELDS(type, objectToCheck, objectToCheckConstantID, objectToCheckParameterID, tagsToCheck,
           tagsToCheckParameterID);
}
DEFINE_TYPE(ActionTagCheck)

void ActionTagCheck::AssignValues(const Parameters* parameters) {
    runtimeObjectToCheck =
        Assign::File(parameters, objectToCheckParameterID, objectToCheckConstantID, objectToCheck.Get());
    runtimeTagsToCheck = Assign::String(parameters, tagsToCheckParameterID, tagsToCheck);
}

bool ActionTagCheck::CheckCondition() {
    Platform::SceneObject* object = runtimeObjectToCheck.Get();
    // The empty string has to leave here, because front() and back() below are undefined on it.
    if (!object || runtimeTagsToCheck.empty()) {
        return false;
    }
    // Bounded by separators at both ends, so that only whole tags match.
    if (runtimeTagsToCheck.front() != ';') {
        runtimeTagsToCheck.insert(runtimeTagsToCheck.begin(), ';');
    }
    // Only the runtime copy is padded. When it is checked again without a new AssignValues, both
    // separators are already there and it does not grow.
    if (runtimeTagsToCheck.back() != ';') {
        runtimeTagsToCheck.push_back(';');
    }
    // "Door;Window" has become ";Door;Window;", so an object tagged "Door" is found as ";Door;",
    // while one tagged "Win" is not, as ";Win;" does not occur.
    return runtimeTagsToCheck.find(";" + object->tag + ";") != std::string::npos;
}

// Change Tint map.

void ActionTintMap::Describe(Platform::Type<ActionTintMap>& type) {
    FIELDS(type, isPlayer, playerID, playerParameterID, followTintMap, followTintMapConstantID,
           followTintMapParameterID, tintMapMethod, followDefault, newTintMap, newTintMapConstantID,
           newTintMapParameterID, newIntensity, isInstant, timeToChange);
}
DEFINE_TYPE(ActionTintMap)

void ActionTintMap::AssignValues(const Parameters* parameters) {
    if (isPlayer) {
        Player* player = KickStarter::player();
        Platform::SceneObject* sprite = player ? player->SpriteChild() : nullptr;
        // The follower is looked for on the player's sprite child, not on the player object. If
        // either is missing, the reference is null and Run logs the warning.
        runtimeFollowTintMap = sprite ? sprite->GetComponent<FollowTintMap>() : nullptr;
    } else {
        runtimeFollowTintMap = Assign::File<FollowTintMap>(parameters, followTintMapParameterID,
                                                           followTintMapConstantID, followTintMap.Get());
    }
    runtimeNewTintMap =
        tintMapMethod == TintMapMethod::ChangeTintMap && !followDefault
            ? Assign::File<TintMap>(parameters, newTintMapParameterID, newTintMapConstantID, newTintMap.Get())
            : nullptr;
    // A negative time becomes 0, which Run treats as an instant change.
    runtimeTimeToChange = std::max(timeToChange, 0.0f);
}

float ActionTintMap::Run() {
    FollowTintMap* follower = runtimeFollowTintMap.Get();
    if (!follower) {
        if (isPlayer) {
            LogWarning("Could not find a FollowTintMap component on the Player - be sure to place one on the "
                       "sprite child.");
        }
        // Lowered here too: if the follower disappeared during a wait, a flag left up would make
        // the next run with a follower end at once, without changing anything.
        isRunning = false;
        return 0.0f;
    }
    if (isRunning) {
        isRunning = false;
        return 0.0f;
    }
    if (tintMapMethod == TintMapMethod::ChangeTintMap) {
        if (followDefault) {
            follower->useDefaultTintMap = true;
        } else if (!runtimeNewTintMap) {
            LogWarning("Could not change " + follower->Owner().name + " - no alternative provided!");
            return 0.0f;
        } else {
            follower->useDefaultTintMap = false;
            follower->tintMap = runtimeNewTintMap;
        }
        // Both branches that changed the follower meet here. The missing-map case has returned
        // already and leaves the follower as it was.
        follower->ResetTintMap();
        return 0.0f;
    }
    if (!isInstant && runtimeTimeToChange > 0.0f) {
        follower->SetIntensity(newIntensity, runtimeTimeToChange);
        // The follower gets the full time either way; willWait only decides what is returned. With
        // a time of 2 it is 2 now and 0 on the next call, without it 0 at once.
        if (willWait) {
            isRunning = true;
            return runtimeTimeToChange;
        }
        return 0.0f;
    }
    follower->SetIntensity(newIntensity, 0.0f);
    return 0.0f;
}

// Change material.

void ActionChangeMaterial::Describe(Platform::Type<ActionChangeMaterial>& type) {
    FIELDS(type, isPlayer, playerID, obToAffect, constantID, parameterID, materialIndex, newMaterial,
           newMaterialParameterID);
}
DEFINE_TYPE(ActionChangeMaterial)

void ActionChangeMaterial::AssignValues(const Parameters* parameters) {
    runtimeObToAffect =
        isPlayer ? PlayerObject() : Assign::File(parameters, parameterID, constantID, obToAffect.Get());
    runtimeNewMaterial =
        Assign::Object<Platform::MaterialAsset>(parameters, newMaterialParameterID, newMaterial.Get());
}

float ActionChangeMaterial::Run() {
    Platform::SceneObject* object = runtimeObToAffect.Get();
    if (!object || !runtimeNewMaterial) {
        return 0.0f;
    }
    // The player's renderer may sit on a child, so the children are searched; other targets must
    // carry the renderer themselves.
    Platform::Renderer* renderer = isPlayer ? object->GetComponentInChildren<Platform::Renderer>()
                                            : object->GetComponent<Platform::Renderer>();
    if (!renderer) {
        return 0.0f;
    }
    // A copy: one slot is changed in it and the whole list goes back through SetMaterials, so the
    // other slots keep their materials.
    std::vector<Platform::Ref<Platform::MaterialAsset>> materials = renderer->materials;
    // Tested before the cast to size_t, which would turn -1 into a huge index. With three
    // materials, 0 to 2 are accepted.
    if (materialIndex < 0 || materialIndex >= static_cast<int>(materials.size())) {
        return 0.0f;
    }
    materials[static_cast<size_t>(materialIndex)] = runtimeNewMaterial;
    renderer->SetMaterials(std::move(materials));
    return 0.0f;
}

// Fade sprite.

void ActionSpriteFade::Describe(Platform::Type<ActionSpriteFade>& type) {
    FIELDS(type, spriteFader, constantID, parameterID, fadeType, fadeSpeed);
}
DEFINE_TYPE(ActionSpriteFade)

void ActionSpriteFade::AssignValues(const Parameters* parameters) {
    runtimeSpriteFader = Assign::File<SpriteFader>(parameters, parameterID, constantID, spriteFader.Get());
}

float ActionSpriteFade::Run() {
    SpriteFader* fader = runtimeSpriteFader.Get();
    // A raised flag means the wait is over. A missing fader ends the action as well, and clears
    // the flag in case the fader vanished during the wait.
    if (isRunning || !fader) {
        isRunning = false;
        return 0.0f;
    }
    fader->Fade(fadeType, fadeSpeed);
    // Despite its name, fadeSpeed is a duration: 1.5 makes this call return a wait of 1.5 seconds.
    // At 0 or below there is nothing to wait for.
    if (willWait && fadeSpeed > 0.0f) {
        isRunning = true;
        return fadeSpeed;
    }
    return 0.0f;
}

void ActionSpriteFade::Skip() {
    if (SpriteFader* fader = runtimeSpriteFader.Get()) {
        fader->Fade(fadeType, 0.0f);
    }
}

// Blend shape.

void ActionBlendShape::Describe(Platform::Type<ActionBlendShape>& type) {
    FIELDS(type, isPlayer, playerID, playerParameterID, shapeObject, constantID, parameterID, disableAllKeys,
           shapeGroupID, shapeKeyID, shapeValue, fadeTime, moveMethod, timeCurve);
}
DEFINE_TYPE(ActionBlendShape)

void ActionBlendShape::AssignValues(const Parameters* parameters) {
    if (isPlayer) {
        Player* player = KickStarter::player();
        runtimeShapeObject = player ? Shapeable::Find(player->Owner()) : nullptr;
        // Warns only about a player that lacks the component; having no player at all passes
        // silently, and Run then does nothing.
        if (player && !runtimeShapeObject) {
            LogWarning("Cannot BlendShape Player since cannot find Shapeable script on Player.");
        }
    } else {
        runtimeShapeObject = Assign::File<Shapeable>(parameters, parameterID, constantID, shapeObject.Get());
    }
}

// Run passes fadeTime and Skip passes 0, so both ask for the same keys and values. The null test
// belongs here because Skip calls this without one.
void ActionBlendShape::Change(float time) {
    Shapeable* shapes = runtimeShapeObject.Get();
    if (!shapes) {
        return;
    }
    if (disableAllKeys) {
        shapes->DisableAllKeys(shapeGroupID, time, moveMethod, &timeCurve);
    } else {
        shapes->SetActiveKey(shapeGroupID, shapeKeyID, shapeValue, time, moveMethod, &timeCurve);
    }
}

float ActionBlendShape::Run() {
    if (isRunning) {
        isRunning = false;
        return 0.0f;
    }
    // Needed although Change has its own test: without it, a missing object would still make the
    // action wait out fadeTime.
    if (!runtimeShapeObject) {
        return 0.0f;
    }
    Change(fadeTime);
    if (willWait && fadeTime > 0.0f) {
        isRunning = true;
        return fadeTime;
    }
    return 0.0f;
}

void ActionBlendShape::Skip() {
    Change(0.0f);
}

// Highlight.

void ActionHighlight::Describe(Platform::Type<ActionHighlight>& type) {
    FIELDS(type, whatToHighlight, highlightType, isInstant, highlightObject, constantID, parameterID, invID);
}
DEFINE_TYPE(ActionHighlight)

void ActionHighlight::AssignValues(const Parameters* parameters) {
    if (whatToHighlight == WhatToHighlight::SceneObject) {
        runtimeHighlightObject =
            Assign::File<Highlight>(parameters, parameterID, constantID, highlightObject.Get());
    } else {
        runtimeInvID = Assign::InvItemID(parameters, parameterID, invID);
    }
}

float ActionHighlight::Run() {
    if (whatToHighlight == WhatToHighlight::InventoryItem) {
        RuntimeInventory* inventory = KickStarter::runtimeInventory();
        if (!inventory) {
            return 0.0f;
        }
        if (!isInstant) {
            inventory->HighlightItem(runtimeInvID, highlightType);
        } else if (highlightType == HighlightType::Enable) {
            inventory->HighlightItemOnInstant(runtimeInvID);
        } else {
            inventory->HighlightItemOffInstant();
        }
        return 0.0f;
    }
    Highlight* highlight = runtimeHighlightObject.Get();
    if (!highlight) {
        return 0.0f;
    }
    switch (highlightType) {
    case HighlightType::Enable:
        isInstant ? highlight->HighlightOnInstant() : highlight->HighlightOn();
        break;
    case HighlightType::Disable:
        isInstant ? highlight->HighlightOffInstant() : highlight->HighlightOff();
        break;
    case HighlightType::PulseOnce:
        // Flash and Pulse are called the same way whatever isInstant says.
        highlight->Flash();
        break;
    case HighlightType::PulseContinually:
        highlight->Pulse();
        break;
    }
    return 0.0f;
}

} // namespace Tovel
