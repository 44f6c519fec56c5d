#pragma once
/// A readable item made of pages of text; the game's memos are documents.

#include "data/translations/translatable.h"
#include "platform/object/type.h"

#include <string>
#include <vector>

namespace Tovel {

class JournalPage {
public:
    static void Describe(Platform::Type<JournalPage>& type);

    JournalPage() = default;
    JournalPage(int lineID, std::string text) : lineID(lineID), text(std::move(text)) {}

    int lineID = -1;
    std::string text;
};

class Document : public ITranslatable {
public:
    static void Describe(Platform::Type<Document>& type);

    Document() = default;
    explicit Document(const std::vector<int>& idArray);
    explicit Document(int ID) : ID(ID) {}
    ~Document() override = default;

    /// The title, "(Untitled)" when empty (and stored so).
    const std::string& Title();
    std::string GetTitleText(int languageNumber);
    /// The translated page counted from 0; "" out of range.
    std::string GetPageText(int pageIndex, int languageNumber);
    /// The picture shown with the document in a language: its entry in `languageTextures`, for a picture with
    /// words drawn in it, or `texture` where that list has none.
    Platform::Object* GetTexture(int languageNumber) const;

    std::string GetTranslatableString(int index) override;
    int GetTranslationID(int index) override;
    Tovel_TextType GetTranslationType(int) override { return Tovel_TextType::Document; }

    int ID = 0;
    std::string title;
    int titleLineID = -1;
    bool rememberLastOpenPage = false;
    bool carryOnStart = false;
    Platform::Ref<Platform::Object> texture;
    /// One picture for each language, by the language's index; a language past the list, or an empty entry,
    /// shows `texture`.
    std::vector<Platform::Ref<Platform::Object>> languageTextures;
    std::vector<JournalPage> pages;
    int binID = 0;
};

} // namespace Tovel
