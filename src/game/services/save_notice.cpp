#include "game/services/save_notice.h"

#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "data/runtime_languages.h"
#include "platform/base/strings.h"
#include "platform/device/device_service.h"
#include "platform/scene/routine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_text.h"

#include <cmath>

namespace Quorrin {

using Platform::Task;

namespace {

/// Where a share or a link went belongs to the screen it was made from; what became of the story does not.
bool AboutTheScreen(int lineID) {
    return lineID >= SaveNotice::SharedPictureKept && lineID <= SaveNotice::LinkNotOpened;
}

/// Whether another copy of the game holds the data folder, so that this one keeps nothing.
bool FolderHeldByAnotherCopy() {
    Platform::DataFolder* folder = Platform::DeviceService::Current().dataFolder;
    return folder && folder->TakenByAnotherCopy();
}

} // namespace

void SaveNotice::Describe(Platform::Type<SaveNotice>& type) {
    FIELDS(type, text, group, showSeconds, fadeSeconds);
}
DEFINE_TYPE(SaveNotice)

void NoticePlace::Describe(Platform::Type<NoticePlace>& type) {
    FIELDS(type, text, group);
}
DEFINE_TYPE(NoticePlace)

void NoticePlace::OnCreate() {
    if (group) {
        group->alpha = 0.0f;
        group->blocksRaycasts = false;
        group->interactable = false;
    }
}

void SaveNotice::Tell(int lineID, std::string_view value) {
    // Quietly nothing where the game has no notice, as in a test of the flow alone.
    if (SaveNotice* notice = Platform::Runtime::Current().FindComponent<SaveNotice>()) {
        notice->Show(lineID, value);
    }
}

void SaveNotice::OnCreate() {
    SingletonComponent<SaveNotice>::OnCreate();
    // A copy in a later visit of the launch scene has removed itself: the first notice goes on.
    if (Instance() != this) {
        return;
    }
    if (group) {
        group->alpha = 0.0f;
        group->blocksRaycasts = false;
        group->interactable = false;
    }
    Tovel::EventManager::OnFailSaving->Subscribe(this, &SaveNotice::OnFailSaving);
    Tovel::EventManager::OnFinishSaving->Subscribe(this, &SaveNotice::OnFinishSaving);
    Tovel::EventManager::OnBeforeChangeScene->Subscribe(this, &SaveNotice::OnBeforeChangeScene);
    Tovel::EventManager::OnAfterChangeScene->Subscribe(this, &SaveNotice::OnAfterChangeScene);
}

void SaveNotice::OnDestroy() {
    Tovel::EventManager::OnFailSaving->Unsubscribe(this, &SaveNotice::OnFailSaving);
    Tovel::EventManager::OnFinishSaving->Unsubscribe(this, &SaveNotice::OnFinishSaving);
    Tovel::EventManager::OnBeforeChangeScene->Unsubscribe(this, &SaveNotice::OnBeforeChangeScene);
    Tovel::EventManager::OnAfterChangeScene->Unsubscribe(this, &SaveNotice::OnAfterChangeScene);
}

void SaveNotice::Show(int lineID, std::string_view value) {
    fading.Kill();
    if (shownGroup) {
        shownGroup->alpha = 0.0f;
    }
    // A line about the story stays to be read in the next scene, and so keeps to the notice's own place.
    NoticePlace* place =
        AboutTheScreen(lineID) ? Platform::Runtime::Current().FindComponent<NoticePlace>() : nullptr;
    bool placed = place && place->text && place->group;
    shownText = placed ? place->text : text;
    shownGroup = placed ? place->group : group;
    Tovel::RuntimeLanguages* languages = Tovel::KickStarter::runtimeLanguages();
    if (shownText) {
        std::string line = languages ? languages->GetCurrentLanguageText(lineID) : std::string();
        shownText->SetText(Platform::Text::Replace(line, "{0}", value));
    }
    if (shownGroup) {
        shownGroup->alpha = 1.0f;
    }
    shownLine = lineID;
    ++shownCount;
    // That nothing here is kept stays true for the whole run, and stays to be read over every screen.
    if (lineID != FolderInUse) {
        StartTask(FadeAfterAWhile(shownCount));
    }
}

Task<> SaveNotice::FadeAfterAWhile(int shown) {
    // Real time: a paused game still lets the line go.
    co_await Platform::Delay(static_cast<int>(std::ceil(showSeconds * 1000.0f)), true);
    if (shown != shownCount || !shownGroup) {
        co_return;
    }
    Platform::Ref<Platform::CanvasGroup> target = shownGroup;
    fading = Platform::TweenFloat([target] { return target ? target->alpha : 0.0f; },
                                  [target](float alpha) {
                                      if (target) {
                                          target->alpha = alpha;
                                      }
                                  },
                                  0.0f, fadeSeconds, Life())
                 .SetUnscaled();
}

void SaveNotice::OnFailSaving(int) {
    // Once: a game that cannot save keeps trying at each chance, and the player needs telling only once.
    if (failureTold) {
        return;
    }
    failureTold = true;
    // Without a data folder no later try can succeed, and the player hears why.
    Platform::DataFolder* folder = Platform::DeviceService::Current().dataFolder;
    bool noFolder = folder ? folder->Path().empty() : Platform::Runtime::Current().DataFolder().empty();
    if (!noFolder) {
        Show(ProgressNotSaved);
    } else {
        Show(FolderHeldByAnotherCopy() ? FolderInUse : NoFolderToSaveIn);
    }
}

void SaveNotice::OnFinishSaving(const Tovel::SaveFile*) {
    failureTold = false;
}

void SaveNotice::OnBeforeChangeScene(const std::string&) {
    // Where a share or a link went belongs to the screen it was made from, and goes with it; what became of
    // the story stays to be read in the next scene.
    if (!AboutTheScreen(shownLine) || !shownGroup || shownGroup->alpha <= 0.0f) {
        return;
    }
    ++shownCount;
    fading.Kill();
    shownGroup->alpha = 0.0f;
}

void SaveNotice::OnAfterChangeScene(Tovel::LoadingGame) {
    // Told at the first failed save alone, under the launch's logos, the player would miss it and play a
    // whole story here that is never kept: each scene says it again, the title first, in place of any
    // line of the screen before.
    if (FolderHeldByAnotherCopy()) {
        Show(FolderInUse);
    }
}

} // namespace Quorrin
