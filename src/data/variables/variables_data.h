#pragma once
/// The variables data string: a list of variables packed into one save string and back. Entries are
/// "ID:value" joined by "|"; texts and vectors are escaped, and numbers always use ".".

#include "data/variables/gvar.h"

#include <memory>
#include <string>
#include <vector>

namespace Tovel::VariablesData {

using VariableList = std::vector<std::shared_ptr<GVar>>;

/// For global variables only the options-linked ones (`isOptionsData`) or only the others are written;
/// local and component variables are all written.
std::string Create(const VariableList& vars, bool isOptionsData, VariableLocation location);
/// Applies `data` to `existingVars` (or to copies of them, returned in a new list, without
/// `updateExistingVars`). Only variables whose link matches `fromOptions` take a value.
std::shared_ptr<VariableList> Unload(const std::string& data, bool updateExistingVars,
                                     VariableList* existingVars, bool fromOptions = false);
/// Applies `data` to the live global variables, emptying the speech log first, then uploads them all.
void Assign(const std::string* data, bool fromOptions = false);

} // namespace Tovel::VariablesData
