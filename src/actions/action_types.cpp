/*
 * Enters the action-list classes and the action classes of the library into the platform's type
 * registry, so that content can create them by name. Nothing is computed and no state is kept
 * here: one function makes one template call per class, and all the effect lies in the registry
 * passed in. The list classes and their helpers come first, then the actions in blocks that
 * roughly follow the library folders included below. Each class is named as a C++ type, not as
 * text, so its header has to be included here as well.
 */
#include "actions/action_types.h"

#include "actions/action.h"
#include "actions/action_list.h"
#include "actions/action_list_asset.h"
#include "actions/library/dialogue/dialogue_actions.h"
#include "actions/library/documents/document_actions.h"
#include "actions/library/engine/engine_actions.h"
#include "actions/library/engine/movie_actions.h"
#include "actions/library/engine/timeline_actions.h"
#include "actions/library/flow/parameter_actions.h"
#include "actions/library/flow/run_actions.h"
#include "actions/library/flow/wait_actions.h"
#include "actions/library/inventory/container_actions.h"
#include "actions/library/inventory/inventory_actions.h"
#include "actions/library/menu/menu_actions.h"
#include "actions/library/save/save_actions.h"
#include "actions/library/scene/scene_actions.h"
#include "actions/library/sound/sound_actions.h"
#include "actions/library/speech/speech_actions.h"
#include "actions/library/variables/variable_actions.h"
#include "actions/set_parameters_base.h"
#include "actions/trigger.h"

namespace Tovel {

// Because the classes are template arguments, renaming or removing one breaks the build here
// instead of failing when content asks for it. The reverse gives no such signal: a new action
// class compiles without a line in this function, but this function then does not register it. Add
// the line in the block of its library folder, together with the include.
void RegisterActionTypes(Platform::TypeRegistry& registry) {
    // ActionList stands for lists in general, and the subclasses are still registered one by one,
    // since a call enters just the type it names. RuntimeActionList is among them: it is the class
    // that ActiveList casts to when it wants to know which asset a list was copied from.
    registry.Add<ActionList>();
    registry.Add<Cutscene>();
    registry.Add<Interaction>();
    registry.Add<DialogueOption>();
    registry.Add<ActionListAsset>();
    registry.Add<InvActionList>();
    registry.Add<MenuActionList>();
    registry.Add<RuntimeActionList>();
    registry.Add<SetParametersBase>();
    registry.Add<Tovel_Trigger>();

    registry.Add<ActionParallel>();
    registry.Add<ActionTemplate>();
    registry.Add<ActionCheckTemplate>();
    registry.Add<ActionCheckMultipleTemplate>();

    // The longest block mixes several folders: running and waiting, sound, speech, dialogue,
    // engine and parameter actions. Look through it before adding an action, so that none is
    // entered twice.
    registry.Add<ActionRunActionList>();
    registry.Add<ActionStopActionList>();
    registry.Add<ActionPauseActionList>();
    registry.Add<ActionCheckActionList>();
    registry.Add<ActionWaitMultiple>();
    registry.Add<ActionPause>();
    registry.Add<ActionSoundtrack>();
    registry.Add<ActionMusic>();
    registry.Add<ActionAmbience>();
    registry.Add<ActionVolume>();
    registry.Add<ActionSound>();
    registry.Add<ActionSoundShot>();
    registry.Add<ActionMixerSnapshot>();
    registry.Add<ActionFootstepSounds>();
    registry.Add<ActionSpeech>();
    registry.Add<ActionSpeechStop>();
    registry.Add<ActionSpeechWait>();
    registry.Add<ActionConversation>();
    registry.Add<ActionDialogOption>();
    registry.Add<ActionDialogOptionRename>();
    registry.Add<ActionSystemLock>();
    registry.Add<ActionTimescale>();
    registry.Add<ActionEndGame>();
    registry.Add<ActionEvent>();
    registry.Add<ActionSendMessage>();
    registry.Add<ActionPlatformCheck>();
    registry.Add<ActionInputCheck>();
    registry.Add<ActionInputActive>();
    registry.Add<ActionQTE>();
    registry.Add<ActionCinemaDirector>();
    registry.Add<ActionMovie>();
    registry.Add<ActionTimeline>();
    registry.Add<ActionPlayMaker>();
    registry.Add<ActionComment>();
    registry.Add<ActionParamSet>();
    registry.Add<ActionParamCheck>();

    registry.Add<ActionSaveHandle>();
    registry.Add<ActionSaveCheck>();
    registry.Add<ActionManageSaves>();
    registry.Add<ActionManageProfiles>();
    registry.Add<ActionOptionSet>();

    registry.Add<ActionVarSet>();
    registry.Add<ActionVarCheck>();
    registry.Add<ActionVarSequence>();
    registry.Add<ActionRandomCheck>();
    registry.Add<ActionVarCopy>();
    registry.Add<ActionVarPopup>();
    registry.Add<ActionVarPreset>();

    registry.Add<ActionInventorySet>();
    registry.Add<ActionInventoryCheck>();
    registry.Add<ActionInventoryCheckSelected>();
    registry.Add<ActionInventoryInteraction>();
    registry.Add<ActionInvProperty>();
    registry.Add<ActionInventorySelect>();
    registry.Add<ActionInventoryCrafting>();
    registry.Add<ActionContainerSet>();
    registry.Add<ActionContainerCheck>();
    registry.Add<ActionContainerOpen>();

    registry.Add<ActionScene>();
    registry.Add<ActionSceneSwitchPrevious>();
    registry.Add<ActionSceneAdd>();
    registry.Add<ActionSceneCheck>();
    registry.Add<ActionNavMesh>();
    registry.Add<ActionSceneCheckAttribute>();

    registry.Add<ActionDocumentCollection>();
    registry.Add<ActionDocumentCheck>();
    registry.Add<ActionDocumentOpen>();
    registry.Add<ActionObjectiveSet>();
    registry.Add<ActionObjectiveCheck>();
    registry.Add<ActionObjectiveCheckType>();

    registry.Add<ActionMenuState>();
    registry.Add<ActionMenuCheck>();
    registry.Add<ActionMenuSelect>();
    registry.Add<ActionMenuSetInputBox>();
    registry.Add<ActionMenuSlotCheck>();
    registry.Add<ActionMenuJournal>();
}

} // namespace Tovel
