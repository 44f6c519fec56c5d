/*
 * Encodes typed values as record text and decodes them again, leaving the format itself to a
 * handler: the caller's, or the binary one when none is named. A tag naming the encoding may stand
 * in front of the text, and the reading methods strip it before the handler sees the rest. Options
 * text has its own path, with the handler chosen by SaveSystem. The constant ID lookup gives scene
 * objects the number they are saved under, with 0 meaning none.
 */
#include "save/serializer.h"

#include "core/tovel_debug.h"
#include "platform/scene/scene_object.h"
#include "save/constant_id.h"
#include "save/options.h"
#include "save/save_system.h"

#include <fmt/format.h>

namespace Tovel {

namespace {

// Built on first use and then shared by every call that names no handler.
const FileFormatHandler_Binary& SaveEncoding() {
    static const FileFormatHandler_Binary binary;
    return binary;
}

} // namespace

bool Serializer::IsXml(std::string_view text) {
    return text.find("<?xml") != std::string_view::npos || text.find("xml version") != std::string_view::npos;
}

std::string Serializer::Serialize(const Platform::ValueType& type, const void* value, bool addMethodName,
                                  const iFileFormatHandler* handler) {
    const iFileFormatHandler& encoding = handler ? *handler : SaveEncoding();
    std::string text = encoding.SerializeObject(type, value);
    // Empty text stays empty: a lone tag would get past the empty check in Deserialize.
    if (addMethodName && !text.empty()) {
        text.insert(0, encoding.GetSaveMethod());
    }
    return text;
}

bool Serializer::Deserialize(std::string_view text, const Platform::ValueType& type, void* value,
                             const iFileFormatHandler* handler, std::string* error) {
    if (text.empty()) {
        if (error) {
            *error = "the record text is empty";
        }
        return false;
    }
    static const FileFormatHandler_Xml xml;
    // XML is told apart by its content, whatever encoding the caller names.
    const iFileFormatHandler& encoding = IsXml(text) ? xml : handler ? *handler : SaveEncoding();
    // Only the chosen encoding's own tag is removed, so untagged text passes through whole.
    std::string tag = encoding.GetSaveMethod();
    if (text.substr(0, tag.size()) == tag) {
        text.remove_prefix(tag.size());
    }
    return encoding.DeserializeObject(text, type, value, error);
}

bool Serializer::LoadScript(std::string_view text, const Platform::ValueType& type, void* value) {
    if (text.substr(0, 6) == "Binary") {
        text.remove_prefix(6);
    }
    return SaveEncoding().DeserializeObject(text, type, value);
}

std::optional<OptionsData> Serializer::DeserializeOptionsData(std::string_view text) {
    // The shared pointer is kept in a local so that the handler outlives every use of the
    // reference below.
    std::shared_ptr<const iFileFormatHandler> chosen = SaveSystem::OptionsFileFormatHandler();
    const iFileFormatHandler& encoding = *chosen;
    std::string tag = encoding.GetSaveMethod();
    if (text.substr(0, tag.size()) == tag) {
        return DeserializeObject<OptionsData>(text.substr(tag.size()), &encoding);
    }
    // The chosen encoding's own tag must be tested before this loop, because it may be one of
    // these three and would then give defaults instead of the stored options.
    for (std::string_view other : {"XML", "Json", "Binary"}) {
        if (text.substr(0, other.size()) == other) {
            return OptionsData();
        }
    }
    return DeserializeObject<OptionsData>(text, &encoding);
}

int Serializer::GetConstantID(const Platform::SceneObject* object, bool reportMissing) {
    if (!object) {
        return 0;
    }
    const auto* identity = object->GetComponent<ConstantID>();
    if (!identity) {
        if (reportMissing) {
            TovelDebug::LogWarning(fmt::format("The object '{}' was not saved because it has no ConstantID "
                                               "component. Attach one to it to save it.",
                                               object->name));
        }
        return 0;
    }
    // A component numbered 0 counts as having no ID, since callers read 0 as "not saved".
    if (identity->constantID == 0) {
        if (reportMissing) {
            TovelDebug::LogWarning(fmt::format(
                "The object '{}' was not saved because its ConstantID has no number.", object->name));
        }
        return 0;
    }
    return identity->constantID;
}

} // namespace Tovel
