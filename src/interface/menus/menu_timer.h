#pragma once
/// A progress bar: a timed conversation's remaining time, a quick-time event, or a scene's loading.

#include "core/lerp_utils.h"
#include "interface/menus/menu_element.h"

namespace Platform {
class Slider;
} // namespace Platform

namespace Tovel {

class Conversation;

enum class Tovel_TimerType : int {
    Conversation,
    QuickTimeEventProgress,
    QuickTimeEventRemaining,
    LoadingProgress
};

class MenuTimer : public MenuElement {
    DESCRIBED(MenuTimer, MenuElement)

public:
    MenuTimer();

    Tovel_TimerType timerType = Tovel_TimerType::Conversation;
    /// Shows the remaining part instead of the part done.
    bool doInvert = false;
    Platform::Ref<Platform::TextureAsset> timerTexture;
    /// 0 jumps to each new value; towards 1 the bar follows ever more slowly.
    float smoothingFactor = 0.0f;
    /// A conversation timer shows only while the conversation is timed.
    bool autoSetVisibility = false;

    std::unique_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const override;
    bool ReferencesObjectOrID(const Platform::SceneObject* object, int id) const override;
    void LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) override;
    void OnMenuTurnOn(Menu* menu) override;
    void PreDisplay(int slot, int languageNumber, bool isActive) override;
    void Display(const Platform::GuiStyle& style, int slot, float zoom, bool isActive) override;

    /// The value to show now, before smoothing and inverting.
    float GetProgress() const;
    /// What the bar shows, 0 to 1.
    float ShownProgress() const { return shown; }

private:
    /// The active conversation, when it runs against the clock.
    static Conversation* TimedConversation();
    Platform::Ref<Platform::Slider> uiSlider;
    LerpUtils::FloatLerp progressSmoothing{false};
    /// The plain value last reached; below 0 until the first refresh after turning on.
    float progress = -1.0f;
    float shown = 0.0f;
};

} // namespace Tovel
