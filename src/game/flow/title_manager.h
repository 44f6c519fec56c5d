#pragma once
/// Runs the title scene: reveals it on a fixed timeline, shows the "TitleButtons" menu, and starts play in
/// "CutScene_Tutorial" or "Terminal" as the loaded progress says, or opens the credits.

#include "platform/scene/component.h"

#include <atomic>
#include <memory>
#include <string>

namespace Platform {
class Animator;
class AudioSource;
class PushClient;
class SceneObject;
class SpriteRenderer;
} // namespace Platform

namespace Tovel {
class Sound;
class Variables;
} // namespace Tovel

namespace Quorrin {

class FadeCanvas;

class TitleManager : public Platform::Component {
    DESCRIBED(TitleManager, Platform::Component)

public:
    static constexpr int VARIABLE_ID_GAME_CLEAR = 6;
    static constexpr int VARIABLE_ID_TUTORIAL_DONE = 41;
    static constexpr int VARIABLE_ID_VK_COUNT = 2;
    static constexpr int VK_MAX_ID = 2;

    bool CanPlay() const { return canPlay; }
    bool IsClear() const { return isClear; }
    bool IsAllVkCorrected() const { return isAllVkCorrected; }

    void Initialize();
    void CheckVars();
    Platform::Task<> TitleDisplay();
    void CheckPushClient();
    void OnStartButtonClicked();
    void GoInGameScene();
    void GoCreditScene();
    void GoCompleteCreditScene();
    void GoNormalCreditScene();
    void OnSceneChange(const std::string& nextSceneName);

    Platform::Ref<FadeCanvas> fadeCanvas;
    Platform::Ref<Platform::AudioSource> titleBGM;
    Platform::Ref<Tovel::Sound> startSFX;
    Platform::Ref<Platform::Animator> logoAnimator;
    Platform::Ref<Platform::SpriteRenderer> hotSpotIconRend;
    Platform::Ref<Tovel::Variables> constantVars;
    Platform::Ref<Platform::SceneObject> npcNormal;
    Platform::Ref<Platform::SceneObject> npcClear;

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    /// Answers the push client's check on the main thread, whichever thread the answer came on.
    Platform::Task<> AwaitPushCheck(std::shared_ptr<std::atomic<int>> answer);

    bool canPlay = false;
    bool isClear = false;
    bool isAllVkCorrected = false;
    /// The push client, once its check has passed; kept so that the service stays registered.
    Platform::PushClient* app = nullptr;
};

} // namespace Quorrin
