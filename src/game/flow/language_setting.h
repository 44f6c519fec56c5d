#pragma once
/// The title's two-way language switch: sets the language in the player's options and the speech text's
/// scrolling speed for it, and slides the switch's highlight to the chosen side.

#include "platform/scene/component.h"
#include "platform/scene/tween.h"

#include <vector>

namespace Platform {
class RectTransform;
}

namespace Tovel {
class Sound;
}

namespace Quorrin {

class TitleButtonCanvas;

class LanguageSetting : public Platform::Component {
    DESCRIBED(LanguageSetting, Platform::Component)

public:
    /// One entry per language, chosen by its place in the list.
    struct LanguageSettingData {
        static void Describe(Platform::Type<LanguageSettingData>& type);

        int LangID() const { return langID; }
        void SetLangID(int value) { langID = value; }
        int ScrollSpeed() const { return scrollSpeed; }

        int langID = 0;
        int scrollSpeed = 25;
    };

    /// Anchored x positions of the mask and the row of "on" buttons for language 0 and for any other.
    static constexpr float MaskX[2] = {-105.0f, 105.0f};
    static constexpr float OnButtonsX[2] = {210.0f, 0.0f};

    void ChangeView(int langID, float duration);
    void ChangeTextSpeed(int langID);
    /// Bound to the two language controls, which pass 0 and 1.
    void ChangeLanguage(int langID);

    std::vector<LanguageSettingData> languageDatas;
    Platform::Ref<Platform::RectTransform> onButtons;
    Platform::Ref<Platform::RectTransform> mask;
    Platform::Ref<Tovel::Sound> buttonClickSound;
    Platform::Ref<TitleButtonCanvas> buttonCanvas;

protected:
    void OnFirstFrame() override;

private:
    Platform::Tween runningSequence;
};

} // namespace Quorrin
