#pragma once
/// A journal: one page of text at a time, its own pages, the pages after another journal's, or the open
/// document's.

#include "data/documents/document.h"
#include "interface/menus/menu_element.h"

namespace Platform {
class UiText;
}

namespace Tovel {

class ActionListAsset;

enum class JournalType : int { NewJournal, DisplayExistingJournal, DisplayActiveDocument };

class MenuJournal : public MenuElement {
    DESCRIBED(MenuJournal, MenuElement)

public:
    MenuJournal();

    std::vector<JournalPage> pages;
    int numPages = 1;
    /// 1-based.
    int showPage = 1;
    bool startFromPage = false;
    JournalType journalType = JournalType::NewJournal;
    /// How many pages past its linked journal's this one shows.
    int pageOffset = 0;
    std::string otherJournalTitle;
    Platform::Ref<ActionListAsset> actionListOnAddPage;

    std::unique_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const override;
    bool ReferencesObjectOrID(const Platform::SceneObject* object, int id) const override;
    void Initialise(Menu* menu) override;
    void OnMenuTurnOn(Menu* menu) override;
    void LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) override;
    std::string GetLabel(int slot, int languageNumber) override;
    void PreDisplay(int slot, int languageNumber, bool isActive) override;
    void Display(const Platform::GuiStyle& style, int slot, float zoom, bool isActive) override;
    void AutoSize() override;
    bool CanBeShifted(Tovel_ShiftInventory shiftType) const override;
    void Shift(Tovel_ShiftInventory shiftType, int amount) override { Shift(shiftType, false, amount); }

    /// Moves the shown page; past either end it stops there, or wraps with `doLoop`.
    void Shift(Tovel_ShiftInventory shiftType, bool doLoop, int amount);
    /// Adds a page at `index` (-1: the end); with `onlyAddNew`, a page of a line already present is not
    /// added again.
    void AddPage(const JournalPage& newPage, bool onlyAddNew, int index = -1);
    /// Removes the page at a 0-based index; an index outside the pages does nothing.
    void RemovePage(int index);
    void RemoveAllPages();
    int GetCurrentPageNumber() const { return showPage; }
    int GetTotalNumberOfPages() const;
    /// The text of the page shown now, translated; empty when the page does not exist.
    const std::string& Text() const { return fullText; }

private:
    const std::vector<JournalPage>* ShownPages() const;
    int ShownIndex() const;

    Platform::Ref<Platform::UiText> uiText;
    Platform::Ref<MenuJournal> otherJournal;
    std::string fullText;
};

} // namespace Tovel
