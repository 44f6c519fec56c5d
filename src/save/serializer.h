#pragma once
/// Turns records into record text and back, for every part of the game that stores one: the save file's
/// halves, the remember components and the option profiles.

#include "platform/base/math.h"
#include "save/file_format_handler.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class SceneObject;
}

namespace Tovel {

struct OptionsData;

class Serializer {
public:
    /// With `addMethodName`, the encoding's tag goes in front. Encodes with the save encoding when none is
    /// given.
    template <class T>
    static std::string SerializeObject(const T& value, bool addMethodName = false,
                                       const iFileFormatHandler* handler = nullptr) {
        return Serialize(Platform::ValueTypeOf<T>(), &value, addMethodName, handler);
    }

    /// None for empty text and for any decode failure. XML text is read as XML, whatever encoding is given.
    template <class T>
    static std::optional<T> DeserializeObject(std::string_view text,
                                              const iFileFormatHandler* handler = nullptr,
                                              std::string* error = nullptr) {
        T value{};
        if (!Deserialize(text, Platform::ValueTypeOf<T>(), &value, handler, error)) {
            return std::nullopt;
        }
        return value;
    }

    /// Remember records: untagged text, read with or without a leading tag.
    template <class T>
    static std::string SaveScriptData(const T& value) {
        return SerializeObject(value);
    }
    template <class T>
    static std::shared_ptr<T> LoadScriptData(std::string_view text) {
        auto value = std::make_shared<T>();
        if (!LoadScript(text, Platform::ValueTypeOf<T>(), value.get())) {
            return nullptr;
        }
        return value;
    }

    /// A profile's options from its tagged record text. Text tagged by another encoding gives the default
    /// options rather than a decode attempt; none for a decode failure.
    static std::optional<OptionsData> DeserializeOptionsData(std::string_view text);

    /// The constant ID of the object, or 0; with `reportMissing`, a warning says why the object is not saved.
    static int GetConstantID(const Platform::SceneObject* object, bool reportMissing = true);

    static std::string Serialize(const Platform::ValueType& type, const void* value, bool addMethodName,
                                 const iFileFormatHandler* handler);
    static bool Deserialize(std::string_view text, const Platform::ValueType& type, void* value,
                            const iFileFormatHandler* handler, std::string* error = nullptr);
    static bool LoadScript(std::string_view text, const Platform::ValueType& type, void* value);

    /// A walked route as record text: each node's x, y and z joined by ":", the nodes joined by "|".
    static std::string CreatePathData(const std::vector<Platform::Vector3>& nodes);
    /// The nodes of a route from its record text; none when the text is empty or damaged.
    static std::vector<Platform::Vector3> RestorePathData(std::string_view text);

    /// Whether the text is in the XML form, which is told apart by content, not by tag.
    static bool IsXml(std::string_view text);
};

} // namespace Tovel
