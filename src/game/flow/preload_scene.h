#pragma once
/// Drives the launch scene: restores the autosave in place, or on a first run picks the language from
/// the device and writes the autosave; fetches the shared music pack once per run; then, once the
/// splash is over, changes to the title.

#include "platform/scene/component.h"
#include "save/save_file.h"

namespace Quorrin {

class PreloadSplash;

class PreLoadScene : public Platform::Component {
    DESCRIBED(PreLoadScene, Platform::Component)

public:
    static constexpr int AutosaveSlot = 0;
    static constexpr int TargetFrameRate = 60;
    static constexpr const char* NextScene = "Title";

    /// Answers a failed load with a fresh autosave, after moving the files that failed aside; when they
    /// cannot be moved, it writes nothing over them for the rest of the run. Either way the player is told.
    void OnFail(int saveID);
    void OnComplete();
    /// Japanese (0) on a Japanese device, English (1) on any other.
    static void LanguageInitialSetting();

    Tovel::SelectiveLoad selectiveLoad;
    Platform::Ref<PreloadSplash> splash;

protected:
    void OnFirstFrame() override;
    void OnDisable() override;

private:
    Platform::Task<> Launch();
    /// Renames the autosave's files to their names plus ".bad", numbered when that is taken; false when
    /// one is still where it was.
    static bool KeepFailedAutosave();
};

} // namespace Quorrin
