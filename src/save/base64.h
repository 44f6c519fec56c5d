#pragma once
/// Base64 with the standard alphabet, "=" padding and no line breaks: the text form of every record.

#include <optional>
#include <string>
#include <string_view>

namespace Tovel::Base64 {

std::string Encode(std::string_view bytes);
/// None for text that is not whole, padded Base64 of the standard alphabet.
std::optional<std::string> Decode(std::string_view text);

} // namespace Tovel::Base64
