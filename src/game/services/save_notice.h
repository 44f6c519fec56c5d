#pragma once
/// A line at the foot of the screen that tells the player what became of their story when a save could
/// not be loaded or written: restored from the last good save, kept aside while a new story begins, left
/// as it is, or not saved. It lives across scenes, shows a line for a few seconds and fades it out, and
/// says that progress could not be saved once until a save succeeds again. A copy of the game started while
/// another holds the data folder says so in every scene it opens, and the line stays, so that nobody plays
/// on in it unaware that nothing is kept. The game's other brief notices, such as where a shared picture
/// went, take the same line.

#include "game/services/singleton_component.h"
#include "platform/scene/tween.h"

#include <string>
#include <string_view>

namespace Platform {
class CanvasGroup;
class UiText;
} // namespace Platform

namespace Tovel {
enum class LoadingGame : int;
struct SaveFile;
} // namespace Tovel

namespace Quorrin {

/// Where a screen wants the notice's line, in a band of its own layout that covers nothing it shows: the
/// line comes up there, in place of the foot of the screen, while that screen is in view.
class NoticePlace : public Platform::Component {
    DESCRIBED(NoticePlace, Platform::Component)

public:
    Platform::Ref<Platform::UiText> text;
    Platform::Ref<Platform::CanvasGroup> group;

protected:
    void OnCreate() override;
};

class SaveNotice : public SingletonComponent<SaveNotice> {
    DESCRIBED(SaveNotice, SingletonComponent<SaveNotice>)

public:
    /// The lines, by their translation line IDs.
    static constexpr int RestoredFromLastGood = 1501;
    static constexpr int KeptAsideForANewStory = 1502;
    static constexpr int LeftAsItIs = 1503;
    static constexpr int ProgressNotSaved = 1504;
    /// Why nothing can be saved this run: the data folder cannot be used, or another copy of the game
    /// holds it.
    static constexpr int NoFolderToSaveIn = 1505;
    static constexpr int FolderInUse = 1510;
    /// Where a share went on a device without a share sheet; {0} is the picture's path.
    static constexpr int SharedPictureKept = 1506;
    static constexpr int SharedTextKept = 1507;
    /// Whether a link could be handed to the browser; {0} is the address.
    static constexpr int LinkOpening = 1508;
    static constexpr int LinkNotOpened = 1509;

    /// Shows the line through the notice of the running game, if it has one.
    static void Tell(int lineID, std::string_view value = {});
    /// Shows the line in the player's language now, in place of any shown, with `value` for its {0}.
    void Show(int lineID, std::string_view value = {});
    /// The line shown last, 0 before any; it stays after the line has faded.
    int ShownLine() const { return shownLine; }

    Platform::Ref<Platform::UiText> text;
    Platform::Ref<Platform::CanvasGroup> group;
    /// Seconds of real time a line stays before it fades out.
    float showSeconds = 6.0f;
    float fadeSeconds = 0.5f;

protected:
    bool KeepAcrossSceneLoads() const override { return true; }
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnFailSaving(int saveID);
    void OnFinishSaving(const Tovel::SaveFile* saveFile);
    void OnBeforeChangeScene(const std::string& nextSceneName);
    void OnAfterChangeScene(Tovel::LoadingGame loadingGame);
    Platform::Task<> FadeAfterAWhile(int shown);

    /// The line and group showing the line now: the screen's own place, or the notice's.
    Platform::Ref<Platform::UiText> shownText;
    Platform::Ref<Platform::CanvasGroup> shownGroup;
    int shownLine = 0;
    /// Counts the lines shown, so that a fade belongs to the line it was started for.
    int shownCount = 0;
    bool failureTold = false;
    Platform::Tween fading;
};

} // namespace Quorrin
