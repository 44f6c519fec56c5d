#include "game/flow/title_buttons.h"

#include "game/flow/title_manager.h"
#include "game/services/save_notice.h"
#include "interface/sound.h"
#include "platform/animation/animator.h"
#include "platform/base/log.h"
#include "platform/device/device_service.h"
#include "platform/scene/scene_object.h"

namespace Quorrin {

void TitleButtonCanvas::Describe(Platform::Type<TitleButtonCanvas>& type) {
    FIELDS(type, titleManager);
}
DEFINE_TYPE(TitleButtonCanvas)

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
