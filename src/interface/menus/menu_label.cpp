#include "interface/menus/menu_label.h"

#include "core/vund_game.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_text.h"

namespace Tovel {

void MenuLabel::Describe(Platform::Type<MenuLabel>& type) {
    FIELDS(type, label, labelType, updateIfEmpty);
}
DEFINE_TYPE(MenuLabel)

MenuLabel::MenuLabel() {
    title = "Label";
    isClickable = false;
    numSlots = 1;
    slotSize = {10.0f, 5.0f};
}

std::unique_ptr<MenuElement> MenuLabel::DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const {
    (void)fromEditor;
    (void)ignoreCanvasFields;
    auto copy = std::make_unique<MenuLabel>();
    copy->CopyFrom(*this);
    copy->label = label;
    copy->labelType = labelType;
    copy->updateIfEmpty = updateIfEmpty;
    return copy;
}

void MenuLabel::LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) {
    (void)menu;
    (void)addEventListeners;
    uiText = LinkUIElement<Platform::UiText>(canvas);
}

std::string MenuLabel::GetLabelToTranslate() const {
    return labelType == Tovel_LabelType::Normal ? label : std::string();
}

std::string MenuLabel::GetLabel(int slot, int languageNumber) {
    (void)slot;
    if (labelType == Tovel_LabelType::Normal) {
        return TranslateLabel(languageNumber);
    }
    return newLabel;
}

void MenuLabel::UpdateLabelText(int languageNumber) {
    std::string text;
    switch (labelType) {
    case Tovel_LabelType::Normal:
        text = TranslateLabel(languageNumber);
        break;
    default:
        // TODO(MenuLabel): the hotspot, speech, variable, profile, item, document and objective sources.
        return;
    }
    if (!text.empty() || updateIfEmpty) {
        newLabel = VundGame::ConvertTokens(text);
    }
}

void MenuLabel::PreDisplay(int slot, int languageNumber, bool isActive) {
    (void)slot;
    (void)isActive;
    UpdateLabelText(languageNumber);
    if (Platform::UiText* text = uiText.Get()) {
        text->SetText(newLabel);
    }
}

} // namespace Tovel
