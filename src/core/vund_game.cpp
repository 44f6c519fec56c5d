#include "core/vund_game.h"

#include "platform/base/strings.h"

#include <limits>

namespace Tovel {

// TODO(VundGame): text tokens, formulas and the rest of the helpers.
std::string VundGame::ConvertTokens(const std::string& text, int, LocalVariables*,
                                    const std::vector<ActionParameter>*) {
    return text;
}

double VundGame::CalculateFormula(const std::string& formula) {
    return Platform::Text::ParseDouble(formula).value_or(std::numeric_limits<double>::quiet_NaN());
}

std::string VundGame::PrepareStringForSaving(const std::string& text) {
    return Platform::Text::Replace(Platform::Text::Replace(text, ":", "*COLON*"), "|", "*PIPE*");
}

std::string VundGame::PrepareStringForLoading(const std::string& text) {
    return Platform::Text::Replace(Platform::Text::Replace(text, "*COLON*", ":"), "*PIPE*", "|");
}

} // namespace Tovel
