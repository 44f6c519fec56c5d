#include "platform/assets/text_asset.h"

#include "platform/assets/resources.h"

#include <string_view>

namespace Platform {

void TextAsset::Describe(Type<TextAsset>&) {}
DEFINE_TYPE(TextAsset)

void RegisterTextKind(AssetStore& store) {
    store.RegisterKind(
        {"TextAsset",
         &TypeOf<TextAsset>(),
         {"txt"},
         [](const std::string& bytes, const std::string&, std::string&) -> std::unique_ptr<Object> {
             // Editors on some desktops begin a UTF-8 file with a byte-order mark; it is no
             // part of the text.
             constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
             std::string_view text = bytes;
             if (text.starts_with(byteOrderMark)) {
                 text.remove_prefix(byteOrderMark.size());
             }
             return std::make_unique<TextAsset>(std::string(text));
         },
         {}});
}

} // namespace Platform
