// Feeds arbitrary bytes to the save reader, both as a raw binary message and as Base64 record text, for
// both halves of a save file, and to the XML and JSON record readers. A decode may fail; it may not
// crash, hang or allocate without bound.

#include "save/base64.h"
#include "save/binary_records.h"
#include "save/level_data.h"
#include "save/player_data.h"
#include "save/save_data.h"
#include "save/text_records.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Tovel::SaveData saveData;
    bool read = Tovel::BinaryRecords::Decode(bytes, saveData);
    if (read) {
        // What was read must write and read back.
        std::string again = Tovel::BinaryRecords::Encode(saveData);
        Tovel::SaveData copy;
        if (!Tovel::BinaryRecords::Decode(again, copy)) {
            __builtin_trap();
        }
    }
    std::vector<Tovel::SingleLevelData> levels;
    Tovel::BinaryRecords::Decode(bytes, levels);
    if (auto decoded = Tovel::Base64::Decode(bytes)) {
        Tovel::SaveData fromText;
        Tovel::BinaryRecords::Decode(*decoded, fromText);
    }
    const Platform::ValueType& saveType = Platform::ValueTypeOf<Tovel::SaveData>();
    Tovel::SaveData fromXml;
    Tovel::TextRecords::FromXml(bytes, saveType, &fromXml, nullptr);
    Tovel::SaveData fromJson;
    if (Tovel::TextRecords::FromJson(bytes, saveType, &fromJson, nullptr)) {
        Tovel::SaveData copy;
        if (!Tovel::TextRecords::FromJson(Tovel::TextRecords::ToJson(saveType, &fromJson), saveType, &copy,
                                          nullptr)) {
            __builtin_trap();
        }
    }
    return 0;
}
