/*
 * Checks the action classes from two sides. The first test walks a table of expected names,
 * categories and titles, makes each action through the type registry and compares what it reports
 * about itself. The second builds a small ActionsManager by hand, with one record disabled and one
 * coloured, and pins down how its queries count, skip and fall back. Both depend on the types
 * being registered before Action::CreateNew() is called, and both register into the same global
 * registry, so registration is repeated when they run in one process.
 */
#include "actions/action.h"
#include "core/managers/actions_manager.h"
#include "core/tovel_types.h"
#include "game/game_types.h"
#include "platform/object/type.h"
#include "support/log_guard.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace Tovel;

namespace {

// One row of the table, holding what an action must report once it is made. The rows are checked
// one by one, so their order does not affect the result.
struct Entry {
    // Serves twice: as the key the action is created by, and as the type name it must give back.
    const char* className;
    ActionCategory category;
    // Needs to be unique only together with the category, as many categories have a title such as
    // "Check" or "Add or remove".
    const char* title;
};

/// Every action class the authoring catalogue lists, in its order, as authors see it.
const Entry catalogue[] = {
    {"ActionParamCheck", ActionCategory::ActionList, "Check parameter"},
    {"ActionCheckActionList", ActionCategory::ActionList, "Check running"},
    {"ActionComment", ActionCategory::ActionList, "Comment"},
    {"ActionStopActionList", ActionCategory::ActionList, "Kill"},
    {"ActionPauseActionList", ActionCategory::ActionList, "Pause or resume"},
    {"ActionRunActionList", ActionCategory::ActionList, "Run"},
    {"ActionParallel", ActionCategory::ActionList, "Run in parallel"},
    {"ActionParamSet", ActionCategory::ActionList, "Set parameter"},
    {"ActionWaitMultiple", ActionCategory::ActionList, "Wait for preceding"},
    {"ActionCameraCrossfade", ActionCategory::Camera, "Crossfade"},
    {"ActionFade", ActionCategory::Camera, "Fade"},
    {"ActionCameraTP", ActionCategory::Camera, "Rotate third-person"},
    {"ActionCameraShake", ActionCategory::Camera, "Shake"},
    {"ActionCameraSplit", ActionCategory::Camera, "Split-screen"},
    {"ActionCamera", ActionCategory::Camera, "Switch"},
    {"ActionCharAnim", ActionCategory::Character, "Animate"},
    {"ActionCharRender", ActionCategory::Character, "Change rendering"},
    {"ActionCharFaceDirection", ActionCategory::Character, "Face direction"},
    {"ActionCharFace", ActionCategory::Character, "Face object"},
    {"ActionCharHold", ActionCategory::Character, "Hold object"},
    {"ActionCharMove", ActionCategory::Character, "Move along path"},
    {"ActionCharPathFind", ActionCategory::Character, "Move to point"},
    {"ActionCharFollow", ActionCategory::Character, "NPC follow"},
    {"ActionCharRename", ActionCategory::Character, "Rename"},
    {"ActionCharPortrait", ActionCategory::Character, "Switch Portrait"},
    {"ActionContainerSet", ActionCategory::Container, "Add or remove"},
    {"ActionContainerCheck", ActionCategory::Container, "Check"},
    {"ActionContainerOpen", ActionCategory::Container, "Open"},
    {"ActionSpeech", ActionCategory::Dialogue, "Play speech"},
    {"ActionDialogOptionRename", ActionCategory::Dialogue, "Rename option"},
    {"ActionConversation", ActionCategory::Dialogue, "Start conversation"},
    {"ActionSpeechStop", ActionCategory::Dialogue, "Stop speech"},
    {"ActionDialogOption", ActionCategory::Dialogue, "Toggle option"},
    {"ActionSpeechWait", ActionCategory::Dialogue, "Wait for speech"},
    {"ActionDocumentCollection", ActionCategory::Document, "Add or remove"},
    {"ActionDocumentCheck", ActionCategory::Document, "Check"},
    {"ActionDocumentOpen", ActionCategory::Document, "Open"},
    {"ActionTimescale", ActionCategory::Engine, "Change timescale"},
    {"ActionPlatformCheck", ActionCategory::Engine, "Check platform"},
    {"ActionTimeline", ActionCategory::Engine, "Control Timeline"},
    {"ActionEndGame", ActionCategory::Engine, "End game"},
    {"ActionSystemLock", ActionCategory::Engine, "Manage systems"},
    {"ActionMovie", ActionCategory::Engine, "Play movie clip"},
    {"ActionPause", ActionCategory::Engine, "Wait"},
    {"ActionInteraction", ActionCategory::Hotspot, "Change interaction"},
    {"ActionInteractionCheck", ActionCategory::Hotspot, "Check interaction enabled"},
    {"ActionHotspotEnable", ActionCategory::Hotspot, "Enable or disable"},
    {"ActionRename", ActionCategory::Hotspot, "Rename"},
    {"ActionInputCheck", ActionCategory::Input, "Check"},
    {"ActionQTE", ActionCategory::Input, "QTE"},
    {"ActionInputActive", ActionCategory::Input, "Toggle active"},
    {"ActionInventorySet", ActionCategory::Inventory, "Add or remove"},
    {"ActionInventoryInteraction", ActionCategory::Inventory, "Change interaction"},
    {"ActionInventoryCheck", ActionCategory::Inventory, "Check"},
    {"ActionInventoryCheckSelected", ActionCategory::Inventory, "Check selected"},
    {"ActionInventoryCrafting", ActionCategory::Inventory, "Crafting"},
    {"ActionInvProperty", ActionCategory::Inventory, "Property to Variable"},
    {"ActionInventorySelect", ActionCategory::Inventory, "Select"},
    {"ActionMenuState", ActionCategory::Menu, "Change state"},
    {"ActionMenuSlotCheck", ActionCategory::Menu, "Check num slots"},
    {"ActionMenuCheck", ActionCategory::Menu, "Check state"},
    {"ActionMenuSelect", ActionCategory::Menu, "Select element"},
    {"ActionMenuSetInputBox", ActionCategory::Menu, "Set Input box text"},
    {"ActionMenuJournal", ActionCategory::Menu, "Set Journal page"},
    {"ActionMoveableCheck", ActionCategory::Moveable, "Check held by player"},
    {"ActionTrackCheck", ActionCategory::Moveable, "Check track position"},
    {"ActionTrackSet", ActionCategory::Moveable, "Set track position"},
    {"ActionTrackRegion", ActionCategory::Moveable, "Toggle track region"},
    {"ActionInstantiate", ActionCategory::Object, "Add or remove"},
    {"ActionAnim", ActionCategory::Object, "Animate"},
    {"ActionBlendShape", ActionCategory::Object, "Blend shape"},
    {"ActionEvent", ActionCategory::Object, "Call event"},
    {"ActionTintMap", ActionCategory::Object, "Change Tint map"},
    {"ActionChangeMaterial", ActionCategory::Object, "Change material"},
    {"ActionObjectCheck", ActionCategory::Object, "Check presence"},
    {"ActionTagCheck", ActionCategory::Object, "Check tag"},
    {"ActionVisibleCheck", ActionCategory::Object, "Check visibility"},
    {"ActionSpriteFade", ActionCategory::Object, "Fade sprite"},
    {"ActionHighlight", ActionCategory::Object, "Highlight"},
    {"ActionTransformRecord", ActionCategory::Object, "Record transform"},
    {"ActionSendMessage", ActionCategory::Object, "Send message"},
    {"ActionParent", ActionCategory::Object, "Set parent"},
    {"ActionTeleport", ActionCategory::Object, "Teleport"},
    {"ActionTransform", ActionCategory::Object, "Transform"},
    {"ActionVisible", ActionCategory::Object, "Visibility"},
    {"ActionObjectiveCheck", ActionCategory::Objective, "Check state"},
    {"ActionObjectiveCheckType", ActionCategory::Objective, "Check state type"},
    {"ActionObjectiveSet", ActionCategory::Objective, "Set state"},
    {"ActionPlayerCheck", ActionCategory::Player, "Check"},
    {"ActionPlayerLock", ActionCategory::Player, "Constrain"},
    {"ActionPlayerLockPath", ActionCategory::Player, "Lock to Path"},
    {"ActionPlayerSwitch", ActionCategory::Player, "Switch"},
    {"ActionPlayerTeleportInactive", ActionCategory::Player, "Teleport inactive"},
    {"ActionSaveCheck", ActionCategory::Save, "Check"},
    {"ActionManageProfiles", ActionCategory::Save, "Manage profiles"},
    {"ActionManageSaves", ActionCategory::Save, "Manage saves"},
    {"ActionSaveHandle", ActionCategory::Save, "Save or load"},
    {"ActionOptionSet", ActionCategory::Save, "Set Option"},
    {"ActionSceneAdd", ActionCategory::Scene, "Add or remove"},
    {"ActionNavMesh", ActionCategory::Scene, "Change setting"},
    {"ActionSceneCheck", ActionCategory::Scene, "Check"},
    {"ActionSceneCheckAttribute", ActionCategory::Scene, "Check attribute"},
    {"ActionScene", ActionCategory::Scene, "Switch"},
    {"ActionSceneSwitchPrevious", ActionCategory::Scene, "Switch previous"},
    {"ActionFootstepSounds", ActionCategory::Sound, "Change footsteps"},
    {"ActionVolume", ActionCategory::Sound, "Change volume"},
    {"ActionSound", ActionCategory::Sound, "Play"},
    {"ActionAmbience", ActionCategory::Sound, "Play ambience"},
    {"ActionMusic", ActionCategory::Sound, "Play music"},
    {"ActionSoundShot", ActionCategory::Sound, "Play one-shot"},
    {"ActionMixerSnapshot", ActionCategory::Sound, "Set Mixer snapshot"},
    {"ActionCinemaDirector", ActionCategory::ThirdParty, "Cinema Director"},
    {"ActionPlayMaker", ActionCategory::ThirdParty, "PlayMaker"},
    {"ActionVarPreset", ActionCategory::Variable, "Assign preset"},
    {"ActionVarCheck", ActionCategory::Variable, "Check"},
    {"ActionRandomCheck", ActionCategory::Variable, "Check random number"},
    {"ActionVarCopy", ActionCategory::Variable, "Copy"},
    {"ActionVarPopup", ActionCategory::Variable, "Pop Up switch"},
    {"ActionVarSequence", ActionCategory::Variable, "Run sequence"},
    {"ActionVarSet", ActionCategory::Variable, "Set"},
    {"ActionTemplate", ActionCategory::Custom, "Template"},
    {"ActionCheckTemplate", ActionCategory::Custom, "Check template"},
    {"ActionCheckMultipleTemplate", ActionCategory::Custom, "Check multiple template"},
    {"ActionCrossfadeBGM", ActionCategory::Custom, "Crossfade BGM"},
    {"ActionFadeOutBGM", ActionCategory::Custom, "FadeOut BGM"},
    {"ActionImageView", ActionCategory::Custom, "Show Image View"},
    {"ActionWaitVKCount", ActionCategory::Custom, "Wait VK Count"},
    {"ActionWaitTemplate", ActionCategory::Custom, "Wait Template"},
    {"ActionWaitStill", ActionCategory::Custom, "Wait Still"},
};

// Goes through the whole table even when rows fail, since the EXPECT checks do not end the test.
// One run therefore shows every row that is wrong, and most checks add the class name so that the
// row can be found.
TEST(ActionCatalogue, EveryListedActionIsMadeByNameWithItsCategoryAndTitle) {
    Testing::LogGuard log;
    Platform::TypeRegistry& types = Platform::TypeRegistry::Global();
    // Both registrations come before the loop, because the table is looked up by name in whatever
    // has been registered by then.
    RegisterTovelTypes(types);
    Quorrin::RegisterGameTypes(types);
    std::vector<std::string> missing;
    // The title is held as a std::string so that pairs compare by text; with a plain const char*
    // they would compare by address.
    std::set<std::pair<ActionCategory, std::string>> seen;
    for (const Entry& entry : catalogue) {
        std::unique_ptr<Action> action = Action::CreateNew(entry.className);
        // A class that cannot be made is noted and skipped, because the checks below dereference
        // the action.
        if (!action) {
            missing.push_back(entry.className);
            continue;
        }
        EXPECT_EQ(action->TypeName(), entry.className);
        EXPECT_EQ(action->Category(), entry.category) << entry.className;
        EXPECT_EQ(action->Title(), entry.title) << entry.className;
        // The table holds no descriptions, so the test asks only that there is some text.
        EXPECT_FALSE(action->Description().empty()) << entry.className;
        // The second part of the result is false when the pair was already in the set. "Check"
        // under Container and "Check" under Document are different pairs and both go in; a second
        // "Check" under Document would fail.
        EXPECT_TRUE(seen.insert({entry.category, entry.title}).second)
            << entry.className << ": a title is unique within its category";
    }
    // Comparing with an empty list, rather than testing a flag, makes the failure print the names
    // of all the classes that could not be made.
    EXPECT_EQ(missing, std::vector<std::string>{});
    // Guards the table itself, so that a row cannot be dropped or added unnoticed. Adding an
    // action to the catalogue means adding its row and raising this number.
    EXPECT_EQ(std::size(catalogue), 129u);
}

// Uses four records, three of them in the Variable category, to tell apart the queries that count
// every record from those that count only the enabled ones. The indices expected below follow from
// the order of the records, so reordering them changes the results.
TEST(ActionCatalogue, TheAuthoringQueriesReadEnabledRecordsByCategoryInOrder) {
    Testing::LogGuard log;
    RegisterTovelTypes(Platform::TypeRegistry::Global());
    // Makes a record from a fresh action. The result of CreateNew() is dereferenced without a
    // test, so the name must be registered already. The temporary action lives until the end of
    // the return expression, long enough for the record to be built from it.
    auto make = [](const char* className) {
        return ActionType(className, *Action::CreateNew(className));
    };
    ActionsManager manager;
    // The ActionList record at index 1 sits between the Variable ones, so an index into the whole
    // list and a position within the category come out different.
    manager.AllActions = {make("ActionVarSet"), make("ActionComment"), make("ActionVarCheck"),
                          make("ActionVarCopy")};
    // "Check" is the disabled record. It lies before "Copy", so skipping it or not shows in the
    // number that "Copy" gets.
    manager.AllActions[2].isEnabled = false;
    manager.AllActions[3].color = {1, 0, 0, 1};

    // Titles cover the whole list, the disabled record included.
    EXPECT_EQ(manager.GetActionTitles(), (std::vector<std::string>{"Set", "Comment", "Check", "Copy"}));
    // Here the disabled record is left out, unlike in the titles above.
    EXPECT_EQ(manager.GetActionSubCategories(ActionCategory::Variable),
              (std::vector<std::string>{"Set", "Copy"}));
    // The enabled Variable records are "Set" at position 0 and "Copy" at position 1; position 1
    // therefore leads to index 3 in the whole list.
    EXPECT_EQ(manager.GetEnabledActionTypeIndex(ActionCategory::Variable, 1), 3)
        << "the disabled one is passed";
    // Only two enabled records exist, so position 2 is past the end and gives 0. That is also the
    // index of a real record, so the result alone does not tell a caller that nothing was found.
    EXPECT_EQ(manager.GetEnabledActionTypeIndex(ActionCategory::Variable, 2), 0);
    // Counts "Set", "Check" and "Copy", whether enabled or not.
    EXPECT_EQ(manager.GetActionTypesInCategory(ActionCategory::Variable).size(), 3u);
    EXPECT_EQ(manager.GetActionCategory(1), ActionCategory::ActionList);
    // An index past the end gives the category whose value is zero rather than failing.
    EXPECT_EQ(manager.GetActionCategory(9), ActionCategory{});
    EXPECT_FALSE(manager.IsActionTypeEnabled(2));
    // An index outside the list counts as not enabled, just like the disabled record at index 2.
    EXPECT_FALSE(manager.IsActionTypeEnabled(-1));

    std::unique_ptr<Action> copy = Action::CreateNew("ActionVarCopy");
    // "Set" is 0, "Check" is 1 and "Copy" is 2. GetEnabledActionTypeIndex() above reaches the same
    // record by position 1, so the two numberings must not be mixed.
    EXPECT_EQ(manager.GetActionSubCategory(copy.get()), 2) << "counted among all of its category";
    // The query gets a new action rather than the one the record was made from, so the record has
    // to be matched by what the action is and not by its address.
    EXPECT_EQ(manager.GetActionTypeColor(copy.get()), Platform::Color(1, 0, 0, 1));
    // A class that can be made, but for which this manager has no record.
    std::unique_ptr<Action> unlisted = Action::CreateNew("ActionVarPopup");
    // White stands in for the colour when there is no record to take it from.
    EXPECT_EQ(manager.GetActionTypeColor(unlisted.get()), Platform::Color::White());
    log.Expect(Platform::LogLevel::Warning, "Error building Action ActionVarPopup");
    // With no record the result is 0, the same as for the first entry of a category; the expected
    // warning, which names the class, marks the difference.
    EXPECT_EQ(manager.GetActionSubCategory(unlisted.get()), 0);
}

} // namespace
