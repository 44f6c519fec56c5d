#include "game/features/screen_music.h"

#include "core/kick_starter.h"
#include "core/managers/speech_manager.h"
#include "game/services/bgm_controller.h"
#include "interface/sound.h"
#include "platform/scene/runtime.h"

namespace Quorrin {

void SilenceBackgroundMusic(float seconds) {
    if (BGMController* controller = BGMController::Instance()) {
        controller->FadeOutBGM(seconds, false);
        controller->FadeOutSceneBgmLoader(seconds);
    }
}

void RestoreBackgroundMusic(float seconds) {
    // Quietly: a screen closed as the game quits may outlive the controller, and then there is no music
    // to bring back.
    if (auto* controller = Platform::Runtime::Current().FindComponent<BGMController>(true)) {
        controller->FadeInBGM(seconds);
        controller->FadeInSceneBgmLoader(seconds);
    }
}

void StopScreenSong(Tovel::Sound* sound, float fadeDuration) {
    if (!sound) {
        return;
    }
    if (fadeDuration < 0.0f) {
        sound->Stop();
    } else {
        sound->FadeOut(fadeDuration);
    }
}

void SetSkipSpeechByTaps(bool skip) {
    if (Tovel::SpeechManager* speech = Tovel::KickStarter::speechManager()) {
        speech->canSkipWithMouseClicks = skip;
    }
}

} // namespace Quorrin
