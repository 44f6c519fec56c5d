/*
 * Turns records into text and back in three encodings behind one interface. The typed templates in
 * the header reduce a call to a type description and an untyped pointer, which the virtual
 * functions here hand to the binary, XML or JSON encoder. The room data functions go through the
 * same virtual path, so they follow whichever handler they are called on.
 */
#include "save/file_format_handler.h"

#include "save/base64.h"
#include "save/binary_records.h"
#include "save/level_data.h"
#include "save/text_records.h"

namespace Tovel {

std::string iFileFormatHandler::SerializeAllRoomData(const std::vector<SingleLevelData>& levels) const {
    return SerializeObject(levels);
}

std::optional<std::vector<SingleLevelData>>
iFileFormatHandler::DeserializeAllRoomData(std::string_view text, std::string* error) const {
    return DeserializeObject<std::vector<SingleLevelData>>(text, error);
}

std::string FileFormatHandler_Binary::SerializeObject(const Platform::ValueType& type,
                                                      const void* value) const {
    return Base64::Encode(BinaryRecords::Encode(type, value));
}

// Undoes the two steps of SerializeObject in reverse: Base64 first, then the record bytes.
bool FileFormatHandler_Binary::DeserializeObject(std::string_view text, const Platform::ValueType& type,
                                                 void* value, std::string* error) const {
    std::optional<std::string> bytes = Base64::Decode(text);
    if (!bytes) {
        // The error text is optional; a caller that passes null learns of the failure from the
        // return value alone. On this path value has not been touched yet.
        if (error) {
            *error = "the record text is not Base64";
        }
        return false;
    }
    return BinaryRecords::Decode(*bytes, type, value, error);
}

std::string FileFormatHandler_Xml::SerializeObject(const Platform::ValueType& type, const void* value) const {
    return TextRecords::ToXml(type, value);
}

bool FileFormatHandler_Xml::DeserializeObject(std::string_view text, const Platform::ValueType& type,
                                              void* value, std::string* error) const {
    return TextRecords::FromXml(text, type, value, error);
}

std::string FileFormatHandler_Json::SerializeObject(const Platform::ValueType& type,
                                                    const void* value) const {
    return TextRecords::ToJson(type, value);
}

bool FileFormatHandler_Json::DeserializeObject(std::string_view text, const Platform::ValueType& type,
                                               void* value, std::string* error) const {
    return TextRecords::FromJson(text, type, value, error);
}

} // namespace Tovel
