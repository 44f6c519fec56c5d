#include "core/vund_game.h"

#include "core/resource.h"
#include "platform/base/strings.h"

#include <limits>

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

// TODO(VundGame): text tokens and formulas.
std::string VundGame::ConvertTokens(const std::string& text, int, LocalVariables*,
                                    const std::vector<ActionParameter>*) {
    return text;
}

double VundGame::CalculateFormula(const std::string& formula) {
    return Platform::Text::ParseDouble(formula).value_or(std::numeric_limits<double>::quiet_NaN());
}

} // namespace Tovel
