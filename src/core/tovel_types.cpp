/*
 * Tells the type registry about the framework's classes in one straight run, with no condition and
 * no state of its own. The registry passed in is the only thing it changes: each line names one
 * class, and one call passes the registry on to a helper for action types. The entries concern
 * classes, not objects; live scene objects join the state handler's registries separately, when
 * they are enabled. The includes are here so that each class named below is declared.
 */
#include "core/tovel_types.h"

#include "actions/action_list_asset.h"
#include "actions/action_list_asset_manager.h"
#include "actions/action_list_manager.h"
#include "actions/action_types.h"
#include "actions/library/camera/camera_actions.h"
#include "actions/library/character/character_actions.h"
#include "actions/library/hotspot/hotspot_actions.h"
#include "actions/library/moveable/moveable_actions.h"
#include "actions/library/object/object_actions.h"
#include "actions/library/player/player_actions.h"
#include "actions/trigger.h"
#include "core/event_manager.h"
#include "core/integrations.h"
#include "core/kick_starter.h"
#include "core/loading_screen.h"
#include "core/managers/actions_manager.h"
#include "core/managers/cursor_manager.h"
#include "core/managers/inventory_manager.h"
#include "core/managers/manager_package.h"
#include "core/managers/menu_manager.h"
#include "core/managers/references.h"
#include "core/managers/scene_manager.h"
#include "core/managers/settings_manager.h"
#include "core/managers/speech_manager.h"
#include "core/managers/variables_manager.h"
#include "core/multi_scene_checker.h"
#include "core/scene_changer.h"
#include "core/scene_settings.h"
#include "core/state_handler.h"
#include "core/sub_scene.h"
#include "data/inventory/container.h"
#include "data/local_variables.h"
#include "data/runtime_documents.h"
#include "data/runtime_inventory.h"
#include "data/runtime_languages.h"
#include "data/runtime_objectives.h"
#include "data/runtime_variables.h"
#include "data/variables/link_variable_to_animator.h"
#include "interface/conversation.h"
#include "interface/cursor/canvas_ui_cursor.h"
#include "interface/cursor/click_marker.h"
#include "interface/cursor/player_cursor.h"
#include "interface/dialog.h"
#include "interface/hotspots/highlight.h"
#include "interface/hotspots/hotspot.h"
#include "interface/hotspots/player_interaction.h"
#include "interface/input/player_input.h"
#include "interface/menu_preview.h"
#include "interface/menu_system.h"
#include "interface/menus/canvas_helpers.h"
#include "interface/menus/menu.h"
#include "interface/menus/menu_button.h"
#include "interface/menus/menu_cycle.h"
#include "interface/menus/menu_dialog_list.h"
#include "interface/menus/menu_drag.h"
#include "interface/menus/menu_element.h"
#include "interface/menus/menu_graphic.h"
#include "interface/menus/menu_input.h"
#include "interface/menus/menu_interaction.h"
#include "interface/menus/menu_inventory_box.h"
#include "interface/menus/menu_journal.h"
#include "interface/menus/menu_label.h"
#include "interface/menus/menu_saves_list.h"
#include "interface/menus/menu_slider.h"
#include "interface/menus/menu_timer.h"
#include "interface/menus/menu_toggle.h"
#include "interface/menus/pointer_trigger.h"
#include "interface/player_menus.h"
#include "interface/qte/player_qte.h"
#include "interface/sound.h"
#include "interface/sound/footstep_sounds.h"
#include "interface/sound/music.h"
#include "interface/timeline/speech_track.h"
#include "save/constant_id.h"
#include "save/level_storage.h"
#include "save/options.h"
#include "save/remember/remember_animator.h"
#include "save/remember/remember_conversation.h"
#include "save/remember/remember_hotspot.h"
#include "save/remember/remember_moveable.h"
#include "save/remember/remember_object_kinds.h"
#include "save/remember/remember_state_kinds.h"
#include "save/remember/remember_timeline.h"
#include "save/remember/remember_transform.h"
#include "save/remember/remember_video_player.h"
#include "save/save_system.h"
#include "world/background_image.h"
#include "world/boundaries/arrow_prompt.h"
#include "world/cameras/background_camera.h"
#include "world/cameras/camera.h"
#include "world/cameras/cursor_influence_camera.h"
#include "world/cameras/first_person_camera.h"
#include "world/cameras/game_camera.h"
#include "world/cameras/game_camera_25d.h"
#include "world/cameras/game_camera_2d.h"
#include "world/cameras/game_camera_2d_drag.h"
#include "world/cameras/game_camera_animated.h"
#include "world/cameras/game_camera_third_person.h"
#include "world/cameras/main_camera.h"
#include "world/characters/anim_engine.h"
#include "world/characters/char.h"
#include "world/characters/lip_sync.h"
#include "world/characters/marker.h"
#include "world/characters/npc.h"
#include "world/characters/player.h"
#include "world/characters/player_start.h"
#include "world/characters/shapeable.h"
#include "world/drag_base.h"
#include "world/follow_sorting_map.h"
#include "world/movables/drag_track_kinds.h"
#include "world/movables/moveable.h"
#include "world/movables/moveable_drag.h"
#include "world/movables/moveable_pick_up.h"
#include "world/navigation/navigation_engine.h"
#include "world/navigation/navigation_engine_polygon_collider.h"
#include "world/navigation/navigation_mesh.h"
#include "world/navigation/paths.h"
#include "world/navigation_manager.h"
#include "world/player_movement.h"
#include "world/sorting_map.h"
#include "world/timeline/camera_tracks.h"
#include "world/timeline/character_tracks.h"
#include "world/visuals/limit_visibility.h"
#include "world/visuals/parallax_2d.h"
#include "world/visuals/particle_switch.h"
#include "world/visuals/sprite_fader.h"
#include "world/visuals/tint_map.h"
#include "world/visuals/visual_switches.h"

namespace Tovel {

// Add takes the class as a template argument, so the list is fixed when the program is built. A
// class that belongs in it needs its header included above and a line here; the include by itself
// registers nothing. Calling the function again with the same registry repeats every Add.
void RegisterTovelTypes(Platform::TypeRegistry& registry) {
    registry.Add<ActionListAsset>();
    registry.Add<ActionListAssetManager>();
    registry.Add<ActionListManager>();
    // Action types come from two places: this helper, which gets the same registry, and the direct
    // lines further down from ActionCamera to ActionAnim. Look in both before deciding that an
    // action is or is not registered.
    RegisterActionTypes(registry);
    registry.Add<EventManager>();
    // SubScene::Initialise looks this component up on the checker's object, and its static
    // functions are how the code reaches the managers and services.
    registry.Add<KickStarter>();
    registry.Add<ActionsManager>();
    registry.Add<CursorManager>();
    registry.Add<InventoryManager>();
    registry.Add<MenuManager>();
    registry.Add<ManagerPackage>();
    registry.Add<References>();
    registry.Add<SceneManager>();
    // The object behind KickStarter::settingsManager(). It decides, among other things, whether
    // the status window is drawn, which log messages are printed and whether the safe area is
    // used, and those readers each cope with its absence.
    registry.Add<SettingsManager>();
    registry.Add<SpeechManager>();
    registry.Add<VariablesManager>();
    registry.Add<LoadingScreen>();
    // A sub-scene is built from one of these: the kick starter, the local variables and the scene
    // settings are all looked up on the object that carries it.
    registry.Add<MultiSceneChecker>();
    registry.Add<UltimateFPSIntegration>();
    // Sub-scenes register with this service and leave it again when they are promoted or
    // destroyed.
    registry.Add<SceneChanger>();
    registry.Add<SceneSettings>();
    // The state handler keeps the lists of live objects. Several classes named further down, such
    // as Hotspot, Char, Sound and SortingMap, have their own Register overload there, which takes
    // an instance, whereas the lines here take none.
    registry.Add<StateHandler>();
    // This class describes a single field, selfInitialise. Its scene index, name and references
    // are not described and are filled in while the game runs.
    registry.Add<SubScene>();
    registry.Add<Container>();
    registry.Add<LocalVariables>();
    registry.Add<RuntimeDocuments>();
    registry.Add<RuntimeInventory>();
    registry.Add<RuntimeLanguages>();
    registry.Add<RuntimeObjectives>();
    registry.Add<RuntimeVariables>();
    registry.Add<Variables>();
    registry.Add<LinkVariableToAnimator>();
    registry.Add<Dialog>();
    registry.Add<Conversation>();
    // From here to CharacterAnimation2DShot, a track and its clip or shot are separate classes,
    // and Add takes one at a time, so a new kind of track needs a line for both.
    registry.Add<SpeechTrack>();
    registry.Add<SpeechPlayableClip>();
    registry.Add<MainCameraTrack>();
    registry.Add<MainCameraShot>();
    registry.Add<CameraFadeTrack>();
    registry.Add<CameraFadeShot>();
    registry.Add<HeadTurnTrack>();
    registry.Add<HeadTurnShot>();
    registry.Add<ShapeableTrack>();
    registry.Add<ShapeableShot>();
    registry.Add<CharacterAnimation2DTrack>();
    registry.Add<CharacterAnimation2DShot>();
    registry.Add<MenuPreview>();
    registry.Add<Menu>();
    registry.Add<MenuButton>();
    registry.Add<PointerTrigger>();
    registry.Add<UISlotClick>();
    registry.Add<UISlotClickRight>();
    registry.Add<MousewheelScrollingUI>();
    registry.Add<MenuLink>();
    registry.Add<AutoCorrectUIDimensions>();
    registry.Add<ClickMarker>();
    registry.Add<CanvasUICursor>();
    registry.Add<MenuDialogList>();
    // No include above bears this class's name, and the same goes for MenuProfilesList: one header
    // may declare several classes. The include list therefore cannot serve as a checklist for the
    // entries here.
    registry.Add<MenuCrafting>();
    registry.Add<MenuCycle>();
    registry.Add<MenuDrag>();
    registry.Add<MenuGraphic>();
    registry.Add<MenuInput>();
    registry.Add<MenuInteraction>();
    registry.Add<MenuInventoryBox>();
    registry.Add<MenuJournal>();
    registry.Add<MenuLabel>();
    registry.Add<MenuProfilesList>();
    registry.Add<MenuSavesList>();
    registry.Add<MenuSlider>();
    registry.Add<MenuTimer>();
    registry.Add<MenuToggle>();
    registry.Add<MenuSystem>();
    registry.Add<PlayerCursor>();
    registry.Add<PlayerInput>();
    registry.Add<PlayerInteraction>();
    registry.Add<PlayerMenus>();
    registry.Add<PlayerQTE>();
    registry.Add<LevelStorage>();
    registry.Add<Options>();
    // Live instances go to the state handler's constantIDManager, not to one of its plain
    // registries.
    registry.Add<ConstantID>();
    // Each Remember class down to RememberVideoPlayer has its own line, though some share a
    // header, such as the object kinds and the state kinds. Adding another class to one of those
    // headers still calls for a line here.
    registry.Add<RememberAnimator>();
    registry.Add<RememberActionListParameters>();
    registry.Add<RememberCollider>();
    registry.Add<RememberContainer>();
    registry.Add<RememberConversation>();
    registry.Add<RememberFootstepSounds>();
    registry.Add<RememberHotspot>();
    registry.Add<RememberMaterial>();
    registry.Add<RememberMoveable>();
    registry.Add<RememberName>();
    registry.Add<RememberNavMesh2D>();
    registry.Add<RememberNPC>();
    registry.Add<RememberParticleSystem>();
    registry.Add<RememberShapeable>();
    registry.Add<RememberSound>();
    registry.Add<RememberTrack>();
    registry.Add<RememberTransform>();
    registry.Add<RememberTrigger>();
    registry.Add<RememberVariables>();
    registry.Add<RememberVisibility>();
    registry.Add<RememberTimeline>();
    registry.Add<RememberVideoPlayer>();
    registry.Add<SaveSystem>();
    // SubScene::Initialise searches an added scene for this exact class in order to switch its
    // camera off, and the status window asks it for its lines.
    registry.Add<MainCamera>();
    // The actions listed directly start here and run to ActionAnim. They come from the six headers
    // under actions/library, while the helper called near the top is declared in action_types.h.
    registry.Add<ActionCamera>();
    registry.Add<ActionCameraCrossfade>();
    registry.Add<ActionFade>();
    registry.Add<ActionCameraShake>();
    registry.Add<ActionCameraSplit>();
    registry.Add<ActionCameraTP>();
    registry.Add<ActionCharMove>();
    registry.Add<ActionCharPathFind>();
    registry.Add<ActionCharFace>();
    registry.Add<ActionCharFaceDirection>();
    registry.Add<ActionCharFollow>();
    registry.Add<ActionCharHold>();
    registry.Add<ActionCharAnim>();
    registry.Add<ActionCharPortrait>();
    registry.Add<ActionCharRename>();
    registry.Add<ActionCharRender>();
    registry.Add<ActionHotspotEnable>();
    registry.Add<ActionInteraction>();
    registry.Add<ActionInteractionCheck>();
    registry.Add<ActionRename>();
    registry.Add<ActionMoveableCheck>();
    registry.Add<ActionTrackSet>();
    registry.Add<ActionTrackCheck>();
    registry.Add<ActionTrackRegion>();
    registry.Add<ActionPlayerSwitch>();
    registry.Add<ActionPlayerLock>();
    registry.Add<ActionPlayerLockPath>();
    registry.Add<ActionPlayerTeleportInactive>();
    registry.Add<ActionPlayerCheck>();
    registry.Add<ActionTransform>();
    registry.Add<ActionTransformRecord>();
    registry.Add<ActionTeleport>();
    registry.Add<ActionParent>();
    registry.Add<ActionInstantiate>();
    registry.Add<ActionVisible>();
    registry.Add<ActionVisibleCheck>();
    registry.Add<ActionObjectCheck>();
    registry.Add<ActionTagCheck>();
    registry.Add<ActionTintMap>();
    registry.Add<ActionChangeMaterial>();
    registry.Add<ActionSpriteFade>();
    registry.Add<ActionBlendShape>();
    registry.Add<ActionHighlight>();
    registry.Add<ActionAnim>();
    // The state handler's camera list holds pointers to this class. The kinds of camera below are
    // still named one by one, as an entry covers just the class it names.
    registry.Add<_Camera>();
    registry.Add<CursorInfluenceCamera>();
    registry.Add<GameCamera2D>();
    registry.Add<GameCameraAnimated>();
    registry.Add<GameCamera2DDrag>();
    registry.Add<GameCamera25D>();
    registry.Add<GameCamera>();
    registry.Add<GameCameraThirdPerson>();
    registry.Add<FirstPersonCamera>();
    // Has a list of its own in the state handler, apart from the other cameras, and gets its
    // rectangle updated when it newly joins.
    registry.Add<BackgroundCamera>();
    registry.Add<Parallax2D>();
    registry.Add<ParticleSwitch>();
    registry.Add<LimitVisibility>();
    registry.Add<SpriteFader>();
    registry.Add<TintMap>();
    registry.Add<FollowTintMap>();
    registry.Add<Moveable>();
    registry.Add<Invisible>();
    registry.Add<LightSwitch>();
    registry.Add<AlignToCamera>();
    // The state handler lists characters as pointers to this class, yet NPC and Player have lines
    // of their own.
    registry.Add<Char>();
    registry.Add<NPC>();
    // Looked up by this class when a scene is added as a sub-scene, so that a second player is not
    // left active beside the first.
    registry.Add<Player>();
    registry.Add<AutoLipSync>();
    registry.Add<LipSyncTexture>();
    registry.Add<Marker>();
    registry.Add<Shapeable>();
    registry.Add<PlayerStart>();
    // The general class and each of its named variants are entered separately, down to
    // AnimEngine_Sprites2DToolkit, so another variant would need its own line too.
    registry.Add<AnimEngine>();
    registry.Add<AnimEngine_SpritesNative>();
    registry.Add<AnimEngine_SpritesNativeComplex>();
    registry.Add<AnimEngine_Legacy>();
    registry.Add<AnimEngine_StateMachine>();
    registry.Add<AnimEngine_Sprites2DToolkit>();
    registry.Add<Paths>();
    registry.Add<NavPolygon>();
    // When an instance newly joins the state handler, it is told to ignore navigation mesh
    // collisions.
    registry.Add<NavMeshBase>();
    registry.Add<NavMeshSegment>();
    registry.Add<StaticObstacle>();
    registry.Add<NavigationMesh>();
    registry.Add<NavigationEngine>();
    registry.Add<NavigationEngine_NavMesh3D>();
    registry.Add<NavigationEngine_meshCollider>();
    registry.Add<NavigationEngine_PolygonCollider>();
    // The state handler's list of draggable objects is typed on this class; Moveable_Drag and
    // Moveable_PickUp are named separately here.
    registry.Add<DragBase>();
    registry.Add<Moveable_Drag>();
    registry.Add<Moveable_PickUp>();
    registry.Add<JointBreaker>();
    registry.Add<DragTrack>();
    registry.Add<DragTrack_Straight>();
    registry.Add<DragTrack_Curved>();
    registry.Add<DragTrack_Hinge>();
    // Its instances are the ones whose joining and leaving the state handler is announced through
    // the event manager.
    registry.Add<Hotspot>();
    registry.Add<Highlight>();
    registry.Add<Sound>();
    registry.Add<Soundtrack>();
    registry.Add<Music>();
    registry.Add<Ambience>();
    registry.Add<MusicCrossfade>();
    registry.Add<FootstepSounds>();
    registry.Add<Tovel_Trigger>();
    registry.Add<SortingMap>();
    // An instance refreshes its sorting map whenever it registers with the state handler, not just
    // the first time.
    registry.Add<FollowSortingMap>();
    registry.Add<BackgroundImage>();
    registry.Add<BackgroundImageUI>();
    registry.Add<ArrowPrompt>();
    registry.Add<NavigationManager>();
    // Nothing is finished or checked after the last entry, so a further class can simply be added
    // to the list.
    registry.Add<PlayerMovement>();
}

} // namespace Tovel
