/*
 * Shows a journal a page at a time, taking the pages from its own list, from a linked journal or
 * from the active document. ShownPages picks the source and ShownIndex the position in it, and
 * GetLabel joins the two into translated text. PreDisplay stores that text in fullText, which
 * Display and AutoSize then reuse, so it has to run before them. Page numbers in showPage count
 * from 1, with 0 for an empty journal, while the indices taken by AddPage and RemovePage count
 * from 0.
 */
#include "interface/menus/menu_journal.h"

#include "actions/action_list_asset.h"
#include "core/event_manager.h"
#include "core/kick_starter.h"
#include "core/tovel_debug.h"
#include "core/vund_game.h"
#include "data/runtime_documents.h"
#include "data/runtime_languages.h"
#include "data/translations/translatable.h"
#include "interface/menus/menu.h"
#include "platform/gui/gui.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_text.h"

#include <algorithm>

namespace Tovel {

void MenuJournal::Describe(Platform::Type<MenuJournal>& type) {
    FIELDS(type, pages, numPages, showPage, startFromPage, journalType, pageOffset, otherJournalTitle,
           actionListOnAddPage);
}
DEFINE_TYPE(MenuJournal)

MenuJournal::MenuJournal() {
    title = "Journal";
    isClickable = false;
    numSlots = 1;
    slotSize = {10.0f, 5.0f};
}

// The canvas text, the journal link and the cached text are not in the list below, because
// LoadCanvasUI, Initialise and PreDisplay fill them in. A new field that holds a setting has to be
// added here as well as in Describe, or duplicates lose it.
std::unique_ptr<MenuElement> MenuJournal::DuplicateSelf(bool fromEditor, bool ignoreCanvasFields) const {
    (void)fromEditor;
    (void)ignoreCanvasFields;
    auto copy = std::make_unique<MenuJournal>();
    copy->CopyFrom(*this);
    copy->pages = pages;
    copy->numPages = numPages;
    copy->showPage = showPage;
    copy->startFromPage = startFromPage;
    copy->journalType = journalType;
    copy->pageOffset = pageOffset;
    copy->otherJournalTitle = otherJournalTitle;
    copy->actionListOnAddPage = actionListOnAddPage;
    return copy;
}

void MenuJournal::Initialise(Menu* menu) {
    MenuElement::Initialise(menu);
    otherJournal = nullptr;
    // The link is found by element name within the same menu. If no element has that name, or the
    // one found is not a journal, the cast gives null and this journal shows nothing.
    if (journalType == JournalType::DisplayExistingJournal && menu) {
        otherJournal = dynamic_cast<MenuJournal*>(menu->GetElementWithName(otherJournalTitle));
    }
    // Without startFromPage the configured showPage is overridden: the first page is shown, or 0
    // marks that there is none.
    if (journalType == JournalType::NewJournal && !startFromPage) {
        showPage = pages.empty() ? 0 : 1;
    }
}

void MenuJournal::OnMenuTurnOn(Menu* menu) {
    MenuElement::OnMenuTurnOn(menu);
    if (journalType != JournalType::DisplayActiveDocument) {
        return;
    }
    RuntimeDocuments* documents = KickStarter::runtimeDocuments();
    if (Document* document = documents ? documents->ActiveDocument() : nullptr) {
        // The stored page can be below 1, in which case the document opens at its first page.
        showPage = std::max(documents->GetLastOpenPage(*document), 1);
    }
}

void MenuJournal::LoadCanvasUI(Menu* menu, Platform::Canvas* canvas, bool addEventListeners) {
    (void)menu;
    (void)addEventListeners;
    uiText = LinkUIElement<Platform::UiText>(canvas);
}

// Null means there is no source at all, which callers treat like an empty list. The result points
// into pages owned by this journal, the linked one or the document, so it should be used at once
// and not kept across a change to them. The active document is looked up on each call, so a change
// of document is picked up without further work.
const std::vector<JournalPage>* MenuJournal::ShownPages() const {
    switch (journalType) {
    case JournalType::NewJournal:
        return &pages;
    case JournalType::DisplayExistingJournal:
        // A missing linked journal shows nothing.
        return otherJournal ? &otherJournal->pages : nullptr;
    case JournalType::DisplayActiveDocument: {
        RuntimeDocuments* documents = KickStarter::runtimeDocuments();
        Document* document = documents ? documents->ActiveDocument() : nullptr;
        return document ? &document->pages : nullptr;
    }
    }
    return nullptr;
}

// A linked journal follows the other's showPage, not its own. With the other at page 3 and a
// pageOffset of 1, the index is 3 - 1 + 1 = 3, the fourth page, which suits the right-hand side of
// an open book. The result may lie outside the pages, so GetLabel checks it before use.
int MenuJournal::ShownIndex() const {
    int page = journalType == JournalType::DisplayExistingJournal && otherJournal ? otherJournal->showPage
                                                                                  : showPage;
    return page - 1 + pageOffset;
}

int MenuJournal::GetTotalNumberOfPages() const {
    const std::vector<JournalPage>* shown = ShownPages();
    return shown ? static_cast<int>(shown->size()) : 0;
}

std::string MenuJournal::GetLabel(int slot, int languageNumber) {
    (void)slot;
    const std::vector<JournalPage>* shown = ShownPages();
    int index = ShownIndex();
    // A page outside the journal shows as empty, never as another page.
    if (!shown || index < 0 || index >= static_cast<int>(shown->size())) {
        return {};
    }
    const JournalPage& page = (*shown)[static_cast<size_t>(index)];
    RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    std::string text = languages ? languages->GetTranslation(page.text, page.lineID, languageNumber,
                                                             Tovel_TextType::JournalEntry)
                                 : page.text;
    // Tokens are converted after translation, so those written in the translated text are replaced
    // too.
    return VundGame::ConvertTokens(text, languageNumber, nullptr);
}

void MenuJournal::PreDisplay(int slot, int languageNumber, bool isActive) {
    (void)isActive;
    fullText = GetLabel(slot, languageNumber);
    if (Platform::UiText* text = uiText.Get()) {
        text->SetText(fullText);
    }
}

void MenuJournal::Display(const Platform::GuiStyle& style, int slot, float zoom, bool isActive) {
    MenuElement::Display(style, slot, zoom, isActive);
    Platform::GuiStyle label = LabelStyle(style, zoom);
    label.wrap = true;
    Platform::Gui::Label(ZoomRect(relativeRect, zoom), fullText, label);
}

void MenuJournal::AutoSize() {
    MenuElement::AutoSize(fullText);
}

// A journal that mirrors another is never shiftable itself, matching the refusal in Shift.
bool MenuJournal::CanBeShifted(Tovel_ShiftInventory shiftType) const {
    if (journalType == JournalType::DisplayExistingJournal || GetTotalNumberOfPages() == 0) {
        return false;
    }
    if (shiftType == Tovel_ShiftInventory::ShiftPrevious) {
        return showPage != 1;
    }
    return showPage < GetTotalNumberOfPages();
}

void MenuJournal::Shift(Tovel_ShiftInventory shiftType, bool doLoop, int amount) {
    if (journalType == JournalType::DisplayExistingJournal) {
        TovelDebug::LogWarning("The journal '" + title +
                               "' cannot be shifted - instead its linked journal (" + otherJournalTitle +
                               ") must be shifted instead.");
        return;
    }
    int count = GetTotalNumberOfPages();
    if (count == 0) {
        return;
    }
    int page = showPage + (shiftType == Tovel_ShiftInventory::ShiftNext ? amount : -amount);
    // Overshooting wraps to the nearest end and does not carry the remainder. With 5 pages, going
    // from page 4 by 3 gives 7, which becomes 1 with doLoop and 5 without.
    if (page < 1) {
        page = doLoop ? count : 1;
    } else if (page > count) {
        page = doLoop ? 1 : count;
    }
    showPage = page;
    // Remembering the page with the document lets OnMenuTurnOn reopen it there.
    if (journalType == JournalType::DisplayActiveDocument) {
        RuntimeDocuments* documents = KickStarter::runtimeDocuments();
        if (Document* document = documents ? documents->ActiveDocument() : nullptr) {
            documents->SetLastOpenPage(*document, showPage);
        }
    }
    // The event is raised even when the page stopped at an end and did not change.
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnMenuElementShift(this, shiftType);
    }
}

void MenuJournal::AddPage(const JournalPage& newPage, bool onlyAddNew, int index) {
    if (journalType == JournalType::DisplayActiveDocument) {
        TovelDebug::LogWarning("The journal '" + title + "' cannot be added to.");
        return;
    }
    if (journalType == JournalType::DisplayExistingJournal) {
        TovelDebug::LogWarning("The journal '" + title +
                               "' cannot be added to - instead its linked journal (" + otherJournalTitle +
                               ") must be modified instead.");
        return;
    }
    // Pages with a negative lineID cannot be told apart by line, so they are added regardless. A
    // duplicate returns before the event and the action list, so neither runs for it.
    if (onlyAddNew && newPage.lineID >= 0) {
        for (const JournalPage& page : pages) {
            if (page.lineID == newPage.lineID) {
                return;
            }
        }
    }
    int at = index >= 0 && index < static_cast<int>(pages.size()) ? index : static_cast<int>(pages.size());
    pages.insert(pages.begin() + at, newPage);
    // Inserting at or before the shown page moves that page one place on, so showPage follows it.
    // With showPage 2, inserting at index 1 gives 3 and the same text stays up, while inserting at
    // index 2 changes nothing. In an emptied journal showPage goes from 0 to 1, which brings the
    // new page into view.
    if (at < showPage || showPage <= 0) {
        showPage++;
    }
    if (EventManager* events = KickStarter::eventManager()) {
        // The pointer leads into the vector, so a listener must not hold on to it once pages are
        // added or removed.
        events->Call_OnModifyJournalPage(this, &pages[static_cast<size_t>(at)], at, true);
    }
    if (ActionListAsset* list = actionListOnAddPage.Get()) {
        VundGame::RunActionListAsset(list, -1, 0);
    }
}

void MenuJournal::RemovePage(int index) {
    if (journalType != JournalType::NewJournal || index < 0 || index >= static_cast<int>(pages.size())) {
        return;
    }
    // Copied before the erase, because listeners are still handed the page after it has left the
    // list.
    JournalPage removed = pages[static_cast<size_t>(index)];
    pages.erase(pages.begin() + index);
    // The page shown stays shown where it can; past the end the last page shows.
    if (index < showPage - 1) {
        showPage--;
    }
    // The lower bound drops to 0 with the last page, since std::clamp needs a lower bound no
    // greater than the upper one.
    showPage = std::clamp(showPage, pages.empty() ? 0 : 1, static_cast<int>(pages.size()));
    if (EventManager* events = KickStarter::eventManager()) {
        events->Call_OnModifyJournalPage(this, &removed, index, false);
    }
}

void MenuJournal::RemoveAllPages() {
    if (journalType != JournalType::NewJournal) {
        return;
    }
    // Going through RemovePage raises the modify event for each page, and working from the end
    // keeps the indices of the remaining pages unchanged.
    while (!pages.empty()) {
        RemovePage(static_cast<int>(pages.size()) - 1);
    }
    showPage = 0;
}

bool MenuJournal::ReferencesObjectOrID(const Platform::SceneObject* object, int id) const {
    return Refers(uiText.Get(), object) || LinksID(id);
}

} // namespace Tovel
