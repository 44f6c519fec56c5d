/*
 * Pushes a scene's own values into the shared speech and settings managers on the first frame. The
 * speech component writes fixed values over its two settings when destroyed, while the movement
 * component restores nothing. A write is skipped when its manager does not exist.
 */
#include "game/services/scene_switches.h"

#include "core/kick_starter.h"
#include "core/managers/settings_manager.h"
#include "core/managers/speech_manager.h"

namespace Quorrin {

void SceneSpeechSetting::Describe(Platform::Type<SceneSpeechSetting>& type) {
    FIELDS(type, scrollSkipEnable, autoScroll);
    METHODS(type, SetAutoScroll, SetScrollSkip);
}
DEFINE_TYPE(SceneSpeechSetting)

void SceneSpeechSetting::OnFirstFrame() {
    SetAutoScroll(autoScroll);
    SetScrollSkip(scrollSkipEnable);
}

// The project's own values, which content keeps: speech waits for the player, and a tap while text
// scrolls shows it whole.
void SceneSpeechSetting::OnDestroy() {
    // These are constants, not values remembered from the first frame: a different setting held
    // before this scene does not come back.
    SetAutoScroll(false);
    SetScrollSkip(true);
}

// Changes the manager only and leaves the `autoScroll` field as it was, so a call made before the
// first frame is overwritten there by the field.
void SceneSpeechSetting::SetAutoScroll(bool enable) {
    if (Tovel::SpeechManager* speech = Tovel::KickStarter::speechManager()) {
        // The sense is inverted: a line that displays forever waits for the player, so automatic
        // progress needs false here.
        speech->displayForever = !enable;
    }
}

void SceneSpeechSetting::SetScrollSkip(bool enable) {
    if (Tovel::SpeechManager* speech = Tovel::KickStarter::speechManager()) {
        speech->ifSkipWhileScrolling =
            enable ? Tovel::IfSkipWhileScrolling::DisplayFullText : Tovel::IfSkipWhileScrolling::DoNothing;
    }
}

void SceneMovementSettings::Describe(Platform::Type<SceneMovementSettings>& type) {
    FIELDS(type, _navMeshSearchType);
}
DEFINE_TYPE(SceneMovementSettings)

SceneMovementSettings::SceneMovementSettings()
    : _navMeshSearchType(Tovel::NavMeshSearchDirection::RadiallyOutwardsFromCursor) {}

void SceneMovementSettings::OnFirstFrame() {
    // The field is read only here; changing it after the first frame does not reach the manager.
    if (Tovel::SettingsManager* settings = Tovel::KickStarter::settingsManager()) {
        settings->navMeshSearchDirection = _navMeshSearchType;
    }
}

} // namespace Quorrin
