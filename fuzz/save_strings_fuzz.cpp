// Feeds arbitrary text to the readers of the save strings inside a save record: the escaping of free
// texts, integer lists, and the variables data string applied to one variable of every kind. A string
// may hold nonsense; reading it may not crash, hang or allocate without bound, and what is written back
// must read back the same.

#include "data/save_strings.h"
#include "data/variables/gvar.h"
#include "data/variables/variables_data.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/scene/runtime.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

/// One variable of each kind, with IDs 0 to 7, as a save's globals would be.
Tovel::VariablesData::VariableList EveryKind() {
    Tovel::VariablesData::VariableList variables;
    for (int kind = 0; kind <= static_cast<int>(Tovel::VariableType::AssetObject); ++kind) {
        auto variable = std::make_shared<Tovel::GVar>();
        variable->id = kind;
        variable->label = "v" + std::to_string(kind);
        variable->type = static_cast<Tovel::VariableType>(kind);
        variable->popUps = {"a", "b", "c"};
        variables.push_back(variable);
    }
    return variables;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Lookups of objects by identity need a runtime; an empty one finds none.
    static Platform::MemoryFileSystem files;
    static Platform::Runtime runtime(Platform::RuntimeOptions{.files = &files});
    static bool quiet = (Platform::Log::SetEcho(false), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);

    // Escaping never leaves a separator behind, whatever the text.
    std::string escaped = Tovel::SaveStrings::Escape(text);
    if (escaped.find('|') != std::string::npos || escaped.find(':') != std::string::npos) {
        __builtin_trap();
    }
    Tovel::SaveStrings::Unescape(text);

    std::vector<int> values = Tovel::SaveStrings::ParseIntList(text, '|');
    if (Tovel::SaveStrings::ParseIntList(Tovel::SaveStrings::JoinInts(values, '|'), '|') != values) {
        __builtin_trap();
    }

    Tovel::VariablesData::VariableList variables = EveryKind();
    Tovel::VariablesData::Unload(text, true, &variables);
    std::string written = Tovel::VariablesData::Create(variables, false, Tovel::VariableLocation::Local);
    Tovel::VariablesData::VariableList again = EveryKind();
    Tovel::VariablesData::Unload(written, true, &again);
    if (Tovel::VariablesData::Create(again, false, Tovel::VariableLocation::Local) != written) {
        __builtin_trap();
    }
    return 0;
}
