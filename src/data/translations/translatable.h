#pragma once
/// The kinds of translatable text, and the interface of records that carry such texts.

#include <string>

namespace Tovel {

enum class Tovel_TextType {
    Speech,
    Hotspot,
    DialogueOption,
    InventoryItem,
    CursorIcon,
    MenuElement,
    HotspotPrefix,
    JournalEntry,
    InventoryItemProperty,
    Variable,
    Character,
    Document,
    Custom,
    Objective,
};

/// A record that lists its translatable texts by index, each with its line ID (-1: no translation).
class ITranslatable {
public:
    virtual ~ITranslatable() = default;
    virtual std::string GetTranslatableString(int index) = 0;
    virtual int GetTranslationID(int index) = 0;
    virtual Tovel_TextType GetTranslationType(int index) {
        (void)index;
        return Tovel_TextType::Custom;
    }
};

} // namespace Tovel
