// Feeds arbitrary text to the token replacer, with token kinds that answer the way the game's do and the
// ways a careless one could: a lookup by ID, one whose value brings a token back, and one that grows the
// text. Replacing may stop early with a warning; it may not crash, hang or grow the text without bound.

#include "core/vund_game.h"
#include "platform/base/log.h"
#include "platform/base/strings.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (Platform::Log::SetEcho(false), true);
    (void)quiet;
    static const std::vector<Tovel::TokenKind> kinds = {
        {"[var:",
         [](const std::string& value) -> std::optional<std::string> {
             std::optional<int> id = Platform::Text::ParseInt(value);
             return id && *id >= 0 && *id < 100 ? std::optional<std::string>("value" + value) : std::nullopt;
         }},
        {"[line:",
         [](const std::string& value) -> std::optional<std::string> {
             return "[var:" + value + "]";
         }},
        {"[param:",
         [](const std::string& value) -> std::optional<std::string> {
             return value + "[param:" + value + "]" + value;
         }},
        {"[token:",
         [](const std::string&) -> std::optional<std::string> {
             return std::nullopt;
         }},
    };
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string replaced = Tovel::VundGame::ReplaceTokens(text, kinds);
    // Each replacement adds at most one text's worth beyond the limit.
    if (replaced.size() > 2 * Tovel::VundGame::maxTokenTextLength + 3 * text.size() + 64) {
        __builtin_trap();
    }
    return 0;
}
