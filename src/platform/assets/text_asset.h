#pragma once
/// Plain text as content: a file whose bytes are read as UTF-8 and kept whole, for data the game parses
/// itself (lip-sync timings, for one).

#include "platform/object/type.h"

#include <string>

namespace Platform {

class AssetStore;

class TextAsset : public Object {
    DESCRIBED(TextAsset, Object)

public:
    TextAsset() = default;
    explicit TextAsset(std::string text) : text(std::move(text)) {}

    /// The file's contents, without a leading byte-order mark.
    const std::string& Text() const { return text; }

private:
    std::string text;
};

/// Adds the "TextAsset" kind, for ".txt" files, to the store.
void RegisterTextKind(AssetStore& store);

} // namespace Platform
