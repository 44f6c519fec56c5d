#pragma once
/// The controls on the "TitleButtons" canvas. They reach the title through the canvas's
/// `TitleButtonCanvas`, which the title fills in when it turns the menu on, and they show only while the
/// title takes their taps.

#include "platform/scene/component.h"
#include "platform/ui/event_system.h"

#include <string>

namespace Platform {
class Animator;
class CanvasGroup;
class SceneObject;
} // namespace Platform

namespace Tovel {
class Sound;
}

namespace Quorrin {

class TitleManager;

class TitleButtonCanvas : public Platform::Component {
    DESCRIBED(TitleButtonCanvas, Platform::Component)

public:
    TitleManager* GetTitleManager() const { return titleManager.Get(); }
    void SetTitleManager(TitleManager* value) { titleManager = value; }

    /// The group of every control on the canvas, shown only while the title accepts input.
    Platform::Ref<Platform::CanvasGroup> controls;
    /// Seconds of real time the controls take to come up once they work, and to go once they no longer do.
    float showSeconds = 0.2f;

protected:
    void OnUpdate() override;

private:
    Platform::Ref<TitleManager> titleManager;
};

/// A control of the title's canvas: it finds the title through its canvas, and logs once when it cannot.
class TitleButton : public Platform::Component, public Platform::PointerClickHandler {
    DESCRIBED(TitleButton, Platform::Component)

public:
    Platform::Ref<TitleButtonCanvas> buttonCanvas;

protected:
    /// The title, or null after an error naming this control.
    TitleManager* Title() const;
    /// The title accepts input now.
    bool TitleCanPlay() const;
    bool TitleIsClear() const;
};

/// Opens the credits; shown only once the game has been cleared.
class CreditButton : public TitleButton {
    DESCRIBED(CreditButton, TitleButton)

public:
    void OnPointerClick(Platform::PointerEventData& data) override;

    Platform::Ref<Tovel::Sound> buttonSound;

protected:
    void OnFirstFrame() override;
};

/// The address of the maker's web page, which the link buttons open; empty while the maker has none, and
/// then the title offers no link.
inline constexpr const char* MakerPageAddress = "";

/// Opens the maker's web page, with an attention mark once the game has been cleared; without an address it
/// hides itself, as a link that leads nowhere should not be offered.
class LinkButton : public TitleButton {
    DESCRIBED(LinkButton, TitleButton)

public:
    void OnPointerClick(Platform::PointerEventData& data) override;

    std::string linkURL = MakerPageAddress;
    Platform::Ref<Platform::Animator> animator;
    Platform::Ref<Platform::SceneObject> attentionIcon;

protected:
    void OnFirstFrame() override;
};

/// Opens the maker's web page; shown only once the game has been cleared, and only with an address.
class ButterflyButton : public TitleButton {
    DESCRIBED(ButterflyButton, TitleButton)

public:
    void OnPointerClick(Platform::PointerEventData& data) override;

    std::string linkURL = MakerPageAddress;

protected:
    void OnFirstFrame() override;
};

/// Opens an address in the system's browser.
void OpenLink(const std::string& address);

} // namespace Quorrin
