/*
 * Keeps the stored language, the speech scroll speed and the position of the switch in step. The
 * first frame reads the language from the options and applies it to the view and the speed; a
 * click goes through ChangeLanguage, which first asks the title whether it may act, then stores
 * the choice and applies it the same way with a short slide. The running slide is kept in one
 * member, so that a new one can replace it.
 */
#include "game/flow/language_setting.h"

#include "core/kick_starter.h"
#include "core/managers/speech_manager.h"
#include "game/flow/title_buttons.h"
#include "game/flow/title_manager.h"
#include "interface/sound.h"
#include "platform/base/log.h"
#include "platform/ui/rect_transform.h"
#include "save/options.h"

namespace Quorrin {

void LanguageSetting::LanguageSettingData::Describe(Platform::Type<LanguageSettingData>& type) {
    FIELDS(type, langID, scrollSpeed);
}

void LanguageSetting::Describe(Platform::Type<LanguageSetting>& type) {
    FIELDS(type, languageDatas, onButtons, mask, buttonClickSound, buttonCanvas);
    METHODS(type, ChangeLanguage);
}
DEFINE_TYPE(LanguageSetting)

void LanguageSetting::OnFirstFrame() {
    int language = Tovel::Options::GetLanguage();
    // A duration of zero puts the switch at the stored language without a visible slide.
    ChangeView(language, 0.0f);
    ChangeTextSpeed(language);
}

namespace {

// Only x is tweened, so the authored y stays.
Platform::Tween SlideX(Platform::RectTransform& rect, float x, float duration) {
    Platform::Ref<Platform::RectTransform> target(&rect);
    return Platform::TweenFloat([target] { return target->anchoredPosition.x; },
                                [target](float value) { target->anchoredPosition.x = value; }, x, duration,
                                rect.Life());
}

} // namespace

void LanguageSetting::ChangeView(int langID, float duration) {
    // The earlier slide is ended first, so that two sequences do not drive the same x positions
    // after quick clicks.
    if (runningSequence) {
        runningSequence.Kill(false);
    }
    // Language 0 gives x -105 for the mask and 210 for the buttons; 1, or any other value such as
    // 2, gives 105 and 0.
    int side = langID == 0 ? 0 : 1;
    runningSequence = Platform::Sequence();
    if (mask) {
        runningSequence.Append(SlideX(*mask, MaskX[side], duration));
    }
    // Joined rather than appended, so both parts move together.
    if (onButtons) {
        runningSequence.Join(SlideX(*onButtons, OnButtonsX[side], duration));
    }
}

void LanguageSetting::ChangeTextSpeed(int langID) {
    // The ID is used as an index into the list, and the entries' own langID is not consulted. With
    // two entries, 0 and 1 pass while -1 and 2 leave the speed alone.
    if (langID < 0 || langID >= static_cast<int>(languageDatas.size())) {
        Platform::Log::Warning("No scroll speed is set for language {}; the speed stays as it is.", langID);
        return;
    }
    if (Tovel::SpeechManager* speech = Tovel::KickStarter::speechManager()) {
        speech->textScrollSpeed =
            static_cast<float>(languageDatas[static_cast<size_t>(langID)].ScrollSpeed());
    }
}

void LanguageSetting::ChangeLanguage(int langID) {
    TitleManager* title = buttonCanvas ? buttonCanvas->GetTitleManager() : nullptr;
    if (!title) {
        Platform::Log::Error("'{}' has no title to answer to.", Owner().name);
        return;
    }
    // Choosing the current language again ends here, without a sound or a slide. The test has to
    // come before SetLanguage, after which the two values would match.
    if (!title->CanPlay() || langID == Tovel::Options::GetLanguage()) {
        return;
    }
    Tovel::Options::SetLanguage(langID);
    ChangeTextSpeed(langID);
    ChangeView(langID, 0.2f);
    if (buttonClickSound) {
        buttonClickSound->Play();
    }
}

} // namespace Quorrin
