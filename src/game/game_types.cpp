#include "game/game_types.h"

#include "game/features/disk_node.h"
#include "game/flow/flow_types.h"
#include "game/services/bgm_controller.h"
#include "game/services/bgm_loader.h"
#include "game/services/cut_scene_loader.h"
#include "game/services/cut_scene_manager.h"
#include "game/services/date_variables.h"
#include "game/services/fade_canvas.h"
#include "game/services/push_notification_manager.h"
#include "game/services/scene_status.h"
#include "game/services/scene_switches.h"
#include "game/services/screen_fitting.h"
#include "game/services/share_system.h"
#include "game/services/volume_helpers.h"
#include "platform/object/type.h"

namespace Quorrin {

void RegisterGameTypes(Platform::TypeRegistry& registry) {
    // Services.
    registry.Add<FadeCanvas>();
    registry.Add<SceneStatus>();
    registry.Add<SceneSpeechSetting>();
    registry.Add<SceneMovementSettings>();
    registry.Add<DateVariables>();
    registry.Add<UI::SafeAreaAdjuster>();
    registry.Add<CameraAspectController>();
    registry.Add<VolumeController>();
    registry.Add<EndVolumeChanger>();
    registry.Add<ShareSystem>();
    registry.Add<PushNotificationManager>();
    registry.Add<BGMLoader>();
    registry.Add<BGMController>();
    registry.Add<CutSceneLoader>();
    registry.Add<CutSceneManager>();
    registry.Add<BGMLoaderAdapterComponent>();
    // Features.
    registry.Add<DiskNode>();
    // The flow from launch to result.
    RegisterFlowTypes(registry);
}

} // namespace Quorrin
