#include "game/flow/title_buttons.h"

#include "game/flow/title_manager.h"
#include "game/services/save_notice.h"
#include "interface/sound.h"
#include "platform/animation/animator.h"
#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/device/device_service.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"

namespace Quorrin {

void TitleButtonCanvas::Describe(Platform::Type<TitleButtonCanvas>& type) {
    FIELDS(type, titleManager, controls, showSeconds);
}
DEFINE_TYPE(TitleButtonCanvas)

void TitleButtonCanvas::OnUpdate() {
    // The menu fades in on real time and the title starts taking taps after a wait on scaled time, which a
    // slow frame holds back: the controls wait for the title, so that none shows while a tap on it would do
    // nothing.
    if (!controls) {
        return;
    }
    bool working = titleManager && titleManager->CanPlay();
    float step =
        showSeconds > 0.0f ? Platform::Runtime::Current().time.unscaledDeltaTime / showSeconds : 1.0f;
    controls->alpha = Platform::Math::MoveTowards(controls->alpha, working ? 1.0f : 0.0f, step);
}

void TitleButton::Describe(Platform::Type<TitleButton>& type) {
    FIELDS(type, buttonCanvas);
}
DEFINE_TYPE(TitleButton)

TitleManager* TitleButton::Title() const {
    TitleManager* title = buttonCanvas ? buttonCanvas->GetTitleManager() : nullptr;
    if (!title) {
        Platform::Log::Error("'{}' has no title to answer to.", Owner().name);
    }
    return title;
}

bool TitleButton::TitleCanPlay() const {
    TitleManager* title = Title();
    return title && title->CanPlay();
}

bool TitleButton::TitleIsClear() const {
    TitleManager* title = Title();
    return title && title->IsClear();
}

/// Hands the address to the browser and says so, as the browser may take a while to come up, or says
/// that it could not.
void OpenLink(const std::string& address) {
    Platform::UrlOpener* opener = Platform::DeviceService::Current().urlOpener;
    bool opened = opener && opener->Open(address);
    SaveNotice::Tell(opened ? SaveNotice::LinkOpening : SaveNotice::LinkNotOpened, address);
}

void CreditButton::Describe(Platform::Type<CreditButton>& type) {
    FIELDS(type, buttonSound);
}
DEFINE_TYPE(CreditButton)

void CreditButton::OnFirstFrame() {
    if (!TitleIsClear()) {
        Owner().SetActive(false);
    }
}

void CreditButton::OnPointerClick(Platform::PointerEventData&) {
    if (!TitleCanPlay()) {
        return;
    }
    if (buttonSound) {
        buttonSound->Play();
    }
    Title()->GoCreditScene();
}

void LinkButton::Describe(Platform::Type<LinkButton>& type) {
    FIELDS(type, linkURL, animator, attentionIcon);
}
DEFINE_TYPE(LinkButton)

void LinkButton::OnFirstFrame() {
    if (linkURL.empty()) {
        Owner().SetActive(false);
        return;
    }
    bool clear = TitleIsClear();
    if (attentionIcon) {
        attentionIcon->SetActive(clear);
    }
    if (clear && animator) {
        animator->SetTrigger("Attention");
    }
}

void LinkButton::OnPointerClick(Platform::PointerEventData&) {
    if (!linkURL.empty() && TitleCanPlay()) {
        OpenLink(linkURL);
    }
}

void ButterflyButton::Describe(Platform::Type<ButterflyButton>& type) {
    FIELDS(type, linkURL);
}
DEFINE_TYPE(ButterflyButton)

void ButterflyButton::OnFirstFrame() {
    if (linkURL.empty() || !TitleIsClear()) {
        Owner().SetActive(false);
    }
}

void ButterflyButton::OnPointerClick(Platform::PointerEventData&) {
    if (!linkURL.empty() && TitleCanPlay()) {
        OpenLink(linkURL);
    }
}

} // namespace Quorrin
