#include "core/vund_game.h"

#include "core/resource.h"
#include "platform/base/strings.h"

namespace Tovel {

References* VundGame::GetReferences() {
    return Resource::GetReferences();
}

std::string VundGame::PrepareStringForSaving(const std::string& text) {
    return Platform::Text::Replace(Platform::Text::Replace(text, "|", "*PIPE*"), ":", "*COLON*");
}

std::string VundGame::PrepareStringForLoading(const std::string& text) {
    return Platform::Text::Replace(Platform::Text::Replace(text, "*PIPE*", "|"), "*COLON*", ":");
}

} // namespace Tovel
