/*
 * Fills the type registry that the program hands in, layer by layer: the platform's types, then
 * the Tovel framework's, then the game's own. RegisterAllTypes is the entry for the full set and
 * ends by calling RegisterGameTypes, which adds the game's classes one by one and leaves the flow
 * classes to RegisterFlowTypes. The same registry is passed by reference through every call, and
 * nothing is returned.
 */
#include "game/game_types.h"

#include "core/tovel_types.h"
#include "game/features/ap_count_up_ui.h"
#include "game/features/area_title.h"
#include "game/features/background_lines.h"
#include "game/features/chill_placement.h"
#include "game/features/clear_walk_end.h"
#include "game/features/conversation_addons.h"
#include "game/features/conversation_event.h"
#include "game/features/disk_bag.h"
#include "game/features/disk_data.h"
#include "game/features/disk_data_view.h"
#include "game/features/disk_list.h"
#include "game/features/disk_node.h"
#include "game/features/door_area_markers.h"
#include "game/features/game_actions.h"
#include "game/features/get_disk.h"
#include "game/features/hotspot_markers.h"
#include "game/features/hotspot_sprite_changer.h"
#include "game/features/image_view_canvas.h"
#include "game/features/landscape_layout.h"
#include "game/features/language_picture.h"
#include "game/features/look_around.h"
#include "game/features/marker_placement.h"
#include "game/features/memo_views.h"
#include "game/features/nearer_approach.h"
#include "game/features/notice_clearance.h"
#include "game/features/option_stack.h"
#include "game/features/pixel_snapping.h"
#include "game/features/scene_props.h"
#include "game/features/set_disk_instance.h"
#include "game/features/shared_fade.h"
#include "game/features/sign_behind_figures.h"
#include "game/features/speaker_tab.h"
#include "game/features/speech_blips.h"
#include "game/features/speech_box_room.h"
#include "game/features/speech_clearance.h"
#include "game/features/staging.h"
#include "game/features/tap_catcher.h"
#include "game/features/vk_markers.h"
#include "game/flow/flow_types.h"
#include "game/services/bgm_controller.h"
#include "game/services/bgm_loader.h"
#include "game/services/cut_scene_loader.h"
#include "game/services/cut_scene_manager.h"
#include "game/services/date_variables.h"
#include "game/services/fade_canvas.h"
#include "game/services/push_notification_manager.h"
#include "game/services/save_notice.h"
#include "game/services/scene_status.h"
#include "game/services/scene_switches.h"
#include "game/services/screen_fitting.h"
#include "game/services/share_system.h"
#include "game/services/volume_helpers.h"
#include "platform/animation/animation_types.h"
#include "platform/audio/audio_types.h"
#include "platform/object/type.h"
#include "platform/physics/physics_types.h"
#include "platform/render/render_types.h"
#include "platform/ui/ui_types.h"
#include "platform/video/video_types.h"

namespace Quorrin {

// Each class is a template argument, so its header has to be included above. Renaming or deleting
// a class without changing its line here stops the build, but a new class that is left out
// compiles without a word, so add its line together with the class. Each class stands here once.
// Classes of the flow belong in RegisterFlowTypes, called at the end, and not in this list.
void RegisterGameTypes(Platform::TypeRegistry& registry) {
    // Services.
    registry.Add<FadeCanvas>();
    registry.Add<SceneStatus>();
    registry.Add<SceneSpeechSetting>();
    registry.Add<SceneMovementSettings>();
    registry.Add<DateVariables>();
    // The qualifier is needed because this class sits in a UI namespace, not directly in Quorrin
    // like its neighbours.
    registry.Add<UI::SafeAreaAdjuster>();
    registry.Add<CameraAspectController>();
    registry.Add<VolumeController>();
    registry.Add<EndVolumeChanger>();
    // ResultController names a reference to this type among its described fields and calls it when
    // the share button is tapped.
    registry.Add<ShareSystem>();
    registry.Add<PushNotificationManager>();
    // Serves more than saving: OpenLink, behind the title's link buttons, also tells the player
    // through it whether the browser took the address.
    registry.Add<SaveNotice>();
    registry.Add<NoticePlace>();
    registry.Add<BGMLoader>();
    registry.Add<BGMController>();
    registry.Add<CutSceneLoader>();
    registry.Add<CutSceneManager>();
    registry.Add<StillWords>();
    registry.Add<BGMLoaderAdapterComponent>();
    // Features.
    registry.Add<DiskData>();
    // The nested DiskStatus is not added separately. The result screen uses that enum to read each
    // disk's status variable and to choose the renderer for its slot.
    registry.Add<DiskNode>();
    registry.Add<DiskList>();
    registry.Add<DiskDataView>();
    registry.Add<DiskBagSoundPlayer>();
    registry.Add<DiskBagCanvas>();
    registry.Add<GetDiskSoundPlayer>();
    registry.Add<GetDiskCanvas>();
    registry.Add<ConversationEvent>();
    registry.Add<SetDiskInstance>();
    registry.Add<APCountUpUI>();
    registry.Add<VKMaxUI>();
    registry.Add<ProhibitionIcon>();
    registry.Add<VKCountText>();
    registry.Add<VKMeterNeedle>();
    registry.Add<ImageViewCanvas>();
    registry.Add<InGameStatusView>();
    registry.Add<StatusReadout>();
    registry.Add<SickIcon>();
    registry.Add<MemoNode>();
    registry.Add<MemoDataView>();
    registry.Add<MemoList>();
    registry.Add<LandscapeLayout>();
    registry.Add<NoticeClearance>();
    registry.Add<LanguagePicture>();
    registry.Add<LookAround>();
    registry.Add<LookHintTap>();
    registry.Add<NearerApproach>();
    registry.Add<ClearWalkEnd>();
    registry.Add<SignBehindFigures>();
    registry.Add<TapCatcher>();
    registry.Add<SharedFade>();
    registry.Add<OptionStack>();
    registry.Add<SpeakerTab>();
    registry.Add<BackgroundLines>();
    registry.Add<SpeechTail>();
    registry.Add<SpeechBoxRoom>();
    registry.Add<SpeechClearance>();
    registry.Add<AreaTitleController>();
    registry.Add<AreaTitleCanvas>();
    registry.Add<HotSpotIconController>();
    registry.Add<HotSpotSpriteChanger>();
    registry.Add<HotSpotNameText>();
    registry.Add<HotSpotIconPlacement>();
    registry.Add<SickIconPlacement>();
    registry.Add<ChillClearArea>();
    registry.Add<UIWave>();
    registry.Add<DoorAreaGraphic>();
    registry.Add<ConversationIconsContainer>();
    registry.Add<ConversationAdditiveTemplateContainer>();
    registry.Add<ConversationButtonInteractableController>();
    registry.Add<CurrentOptionMark>();
    registry.Add<EndHoldOnConversation>();
    registry.Add<FreshWayOut>();
    registry.Add<AnswerFollows>();
    registry.Add<CharacterSpeechSound>();
    registry.Add<NarrationSpeechSound>();
    // Staging.
    registry.Add<HiddenRoomButton>();
    registry.Add<GlassSpriteChanger>();
    registry.Add<Torches>();
    registry.Add<GateSyncSound>();
    registry.Add<BriselJump>();
    registry.Add<CheckParticleTimescaleTrigger>();
    registry.Add<PrallaxOffsetScroll>();
    registry.Add<BreakStateNotification>();
    registry.Add<ProductionEffectController>();
    registry.Add<APShaderEffect>();
    registry.Add<EndRoomController>();
    registry.Add<EndVorls>();
    registry.Add<PixelSnapping>();
    registry.Add<NorivePixelSnapSetter>();
    // The game's own actions, which stand beside the framework's.
    registry.Add<Tovel::ActionCrossfadeBGM>();
    // These six actions are declared in namespace Tovel, hence the qualifier, but they are the
    // game's, so they are added here and not by RegisterTovelTypes. A further action of the game's
    // own belongs in this group.
    registry.Add<Tovel::ActionFadeOutBGM>();
    registry.Add<Tovel::ActionImageView>();
    registry.Add<Tovel::ActionWaitVKCount>();
    registry.Add<Tovel::ActionWaitTemplate>();
    registry.Add<Tovel::ActionWaitStill>();
    // The flow from launch to result.
    RegisterFlowTypes(registry);
}

// Makes eight calls on one registry, with the game's last, after the layers it is built on. A
// registry that has been through here already holds the game's types: calling RegisterGameTypes on
// it as well would run each Add a second time.
void RegisterAllTypes(Platform::TypeRegistry& registry) {
    Platform::RegisterRenderTypes(registry);
    Platform::RegisterAudioTypes(registry);
    Platform::RegisterPhysicsTypes(registry);
    Platform::RegisterAnimationTypes(registry);
    Platform::RegisterVideoTypes(registry);
    Platform::RegisterUiTypes(registry);
    // Comes after the platform's six groups and before the game, whose list adds further classes
    // to the same Tovel namespace.
    Tovel::RegisterTovelTypes(registry);
    // Brings in the flow types too, through the call that ends RegisterGameTypes, so they need no
    // line of their own here.
    RegisterGameTypes(registry);
}

} // namespace Quorrin
