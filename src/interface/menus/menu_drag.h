#pragma once
/// A handle that drags its whole menu, or one element of it, within an allowed area while held.

#include "interface/menus/menu_element.h"

namespace Tovel {

enum class DragElementType : int { EntireMenu, SingleElement };

class MenuDrag : public MenuElement {
    DESCRIBED(MenuDrag, MenuElement)

public:
    MenuDrag();

    std::string label = "Button";
    /// Where the dragged thing may go: percent of the playable area, or pixels for AbsolutePixels.
    Platform::Rect dragRect{0.0f, 0.0f, 100.0f, 100.0f};
    DragElementType dragType = DragElementType::EntireMenu;
    /// The element of the same menu dragged by SingleElement.
    std::string elementName;

    std::unique_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const override;
    bool ProcessClick(Menu* menu, int slot, MouseState mouseState) override;
    std::string GetLabelToTranslate() const override { return label; }
    std::string GetLabel(int slot, int languageNumber) override;
    void PreDisplay(int slot, int languageNumber, bool isActive) override;
    void Display(const Platform::GuiStyle& style, int slot, float zoom, bool isActive) override;
    void AutoSize() override;

    /// Grabs the menu or element, remembering where its drag begins.
    bool StartDrag(Menu* menu);
    /// Moves what is grabbed by the pointer's travel since the press, in pixels from the top left; false
    /// when nothing could be dragged.
    bool DoDrag(Platform::Vector2 dragVector);
    /// Whether the drag ends: the pointer, in pixels from the top left, has left this handle.
    bool CheckStop(Platform::Vector2 pointer) const;

private:
    Platform::Rect AllowedArea() const;

    Platform::Ref<Menu> menuToDrag;
    Platform::Ref<MenuElement> elementToDrag;
    Platform::Vector2 startOffset{0.0f};
    std::string fullText;
};

} // namespace Tovel
