#pragma once
/// Framework utilities shared by every part.

#include <string>

namespace Tovel {

class References;

class VundGame {
public:
    /// The `References` asset from the packaged resources.
    static References* GetReferences();
    /// Escapes the record separator and ":" so that a free text can sit inside a save string.
    static std::string PrepareStringForSaving(const std::string& text);
    static std::string PrepareStringForLoading(const std::string& text);
    // TODO(VundGame): text tokens, formulas, interpolation and the other helpers.
};

} // namespace Tovel
