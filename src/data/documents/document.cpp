/*
 * Gives a document's title, page texts and picture in a requested language. Texts go through the
 * runtime languages and come back untranslated when there are none. For translation the title is
 * string 0 and the pages follow from 1, so `pages[n]` is string n + 1; GetTranslatableString and
 * GetTranslationID must share this numbering, or a text would be paired with another text's line
 * ID.
 */
#include "data/documents/document.h"

#include "core/kick_starter.h"
#include "data/runtime_languages.h"
#include "data/variables/gvar.h"
#include "platform/scene/scene_object.h"

namespace Tovel {

namespace {

std::string Translate(const std::string& text, int lineID, int language) {
    RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    return languages ? languages->GetTranslation(text, lineID, language, Tovel_TextType::Document) : text;
}

} // namespace

void JournalPage::Describe(Platform::Type<JournalPage>& type) {
    FIELDS(type, lineID, text);
}

void Document::Describe(Platform::Type<Document>& type) {
    FIELDS(type, ID, title, titleLineID, rememberLastOpenPage, carryOnStart, texture, languageTextures, pages,
           binID);
}

Document::Document(const std::vector<int>& idArray) : ID(NewIDAfter(idArray, 0)) {}

const std::string& Document::Title() {
    if (title.empty()) {
        title = "(Untitled)";
    }
    return title;
}

std::string Document::GetTitleText(int languageNumber) {
    return Translate(Title(), titleLineID, languageNumber);
}

std::string Document::GetPageText(int pageIndex, int languageNumber) {
    if (pageIndex < 0 || pageIndex >= static_cast<int>(pages.size())) {
        return "";
    }
    const JournalPage& page = pages[static_cast<size_t>(pageIndex)];
    return Translate(page.text, page.lineID, languageNumber);
}

Platform::Object* Document::GetTexture(int languageNumber) const {
    // The range is tested before the entry is read, so a negative language number also ends at
    // `texture`.
    bool drawn = languageNumber >= 0 && languageNumber < static_cast<int>(languageTextures.size()) &&
                 languageTextures[static_cast<size_t>(languageNumber)];
    return drawn ? languageTextures[static_cast<size_t>(languageNumber)].Get() : texture.Get();
}

std::string Document::GetTranslatableString(int index) {
    if (index == 0) {
        return Title();
    }
    // With three pages the indices 1 to 3 are accepted and lead to `pages[0]` to `pages[2]`.
    if (index >= 1 && index - 1 < static_cast<int>(pages.size())) {
        return pages[static_cast<size_t>(index - 1)].text;
    }
    return "";
}

int Document::GetTranslationID(int index) {
    if (index == 0) {
        return titleLineID;
    }
    if (index >= 1 && index - 1 < static_cast<int>(pages.size())) {
        return pages[static_cast<size_t>(index - 1)].lineID;
    }
    // The same value a page or title has while it has no line ID assigned.
    return -1;
}

} // namespace Tovel
