#include "game/flow/preload_scene.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "game/flow/flow_helpers.h"
#include "game/flow/preload_splash.h"
#include "game/services/asset_bundle_loader.h"
#include "game/services/save_notice.h"
#include "platform/base/log.h"
#include "platform/device/device_service.h"
#include "platform/scene/runtime.h"
#include "save/options.h"
#include "save/save_file_handler.h"
#include "save/save_system.h"

namespace Quorrin {

using Platform::Task;

void PreLoadScene::Describe(Platform::Type<PreLoadScene>& type) {
    FIELDS(type, selectiveLoad, splash);
    METHODS(type, OnComplete);
}
DEFINE_TYPE(PreLoadScene)

void PreLoadScene::OnFirstFrame() {
    // The scene start (the restore of the launch scene) has run by now: the engine object's checker
    // takes its first frame before every other component's.
    StartTask(Launch());
}

void PreLoadScene::OnDisable() {
    Tovel::EventManager::OnFailLoading->Unsubscribe(this, &PreLoadScene::OnFail);
}

Task<> PreLoadScene::Launch() {
    Platform::Runtime::Current().time.targetFrameRate = TargetFrameRate;
    Tovel::EventManager::OnFailLoading->Subscribe(this, &PreLoadScene::OnFail);
    if (Tovel::SaveSystem* saveSystem = Tovel::KickStarter::saveSystem()) {
        saveSystem->SetSelectiveLoadOptions(selectiveLoad);
    }
    if (splash) {
        // The splash's routine belongs to the splash, so that it ends with it.
        splash->StartTask(splash->ShowSplash());
    }
    if (Tovel::SaveSystem::DoesSaveExist(AutosaveSlot)) {
        Tovel::SaveSystem* saveSystem = Tovel::KickStarter::saveSystem();
        if (Tovel::SaveSystem::LoadAutoSave() && saveSystem && saveSystem->LoadedLastGood()) {
            SaveNotice::Tell(SaveNotice::RestoredFromLastGood);
        }
    } else {
        LanguageInitialSetting();
        Tovel::SaveSystem::SaveAutoSave();
    }
    if (!*AssetBundleLoader::musicAssetBundle) {
        co_await AssetBundleLoader::LoadMusicAssetBundle();
    }
    Platform::Ref<PreloadSplash> splashRef = splash;
    co_await Platform::WaitUntil([splashRef] { return !splashRef || splashRef->SplashEnd(); });
    OnComplete();
}

void PreLoadScene::OnFail(int) {
    // A file that cannot be moved aside is never replaced: the next launch tries it again.
    if (!KeepFailedAutosave()) {
        if (Tovel::SaveSystem* saveSystem = Tovel::KickStarter::saveSystem()) {
            saveSystem->KeepSlot(AutosaveSlot);
        }
        SaveNotice::Tell(SaveNotice::LeftAsItIs);
        return;
    }
    Tovel::SaveSystem::SaveAutoSave();
}

bool PreLoadScene::KeepFailedAutosave() {
    std::shared_ptr<Tovel::iSaveFileHandler> handler = Tovel::SaveSystem::SaveFileHandler();
    std::optional<Tovel::SaveFile> saveFile =
        handler->GetSaveFile(AutosaveSlot, Tovel::Options::GetActiveProfileID());
    if (!saveFile) {
        return true;
    }
    // Moved by name, not copied, so that even a file that cannot be read is kept.
    std::string error;
    if (!handler->SetAside(*saveFile, &error)) {
        Platform::Log::Error(
            "The autosave that failed to load could not be moved aside, so it stays as it is "
            "and this run saves nothing over it: {}",
            error);
        return false;
    }
    SaveNotice::Tell(SaveNotice::KeptAsideForANewStory);
    return true;
}

void PreLoadScene::OnComplete() {
    ChangeScene(NextScene);
}

void PreLoadScene::LanguageInitialSetting() {
    const Platform::Device& device = Platform::DeviceService::Current();
    std::string language = device.locale ? device.locale->Language() : std::string();
    Tovel::Options::SetLanguage(language == "ja" ? 0 : 1);
}

} // namespace Quorrin
