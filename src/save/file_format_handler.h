#pragma once
/// Record encodings: how a record becomes text and back. The game writes only the binary one; the XML and
/// JSON ones can stand in through `SaveSystem::SetFileFormatHandler`, and XML text is read wherever it is
/// met.

#include "platform/object/type.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tovel {

struct SingleLevelData;

class iFileFormatHandler {
public:
    virtual ~iFileFormatHandler() = default;

    /// The tag put before tagged record text.
    virtual std::string GetSaveMethod() const = 0;
    virtual std::string GetSaveExtension() const = 0;
    /// Untagged record text.
    virtual std::string SerializeObject(const Platform::ValueType& type, const void* value) const = 0;
    /// False for text that is not this encoding of a record of `type`; `value` should be fresh.
    virtual bool DeserializeObject(std::string_view text, const Platform::ValueType& type, void* value,
                                   std::string* error = nullptr) const = 0;

    template <class T>
    std::string SerializeObject(const T& value) const {
        return SerializeObject(Platform::ValueTypeOf<T>(), &value);
    }
    template <class T>
    std::optional<T> DeserializeObject(std::string_view text, std::string* error = nullptr) const {
        T value{};
        if (!DeserializeObject(text, Platform::ValueTypeOf<T>(), &value, error)) {
            return std::nullopt;
        }
        return value;
    }
    std::string SerializeAllRoomData(const std::vector<SingleLevelData>& levels) const;
    std::optional<std::vector<SingleLevelData>> DeserializeAllRoomData(std::string_view text,
                                                                       std::string* error = nullptr) const;
};

/// MS-NRBF messages in Base64.
class FileFormatHandler_Binary final : public iFileFormatHandler {
public:
    std::string GetSaveMethod() const override { return "Binary"; }
    std::string GetSaveExtension() const override { return ".save"; }
    std::string SerializeObject(const Platform::ValueType& type, const void* value) const override;
    bool DeserializeObject(std::string_view text, const Platform::ValueType& type, void* value,
                           std::string* error = nullptr) const override;
    using iFileFormatHandler::DeserializeObject;
    using iFileFormatHandler::SerializeObject;
};

/// Records as XML documents, each named for its class.
class FileFormatHandler_Xml final : public iFileFormatHandler {
public:
    std::string GetSaveMethod() const override { return "XML"; }
    std::string GetSaveExtension() const override { return ".savx"; }
    std::string SerializeObject(const Platform::ValueType& type, const void* value) const override;
    bool DeserializeObject(std::string_view text, const Platform::ValueType& type, void* value,
                           std::string* error = nullptr) const override;
    using iFileFormatHandler::DeserializeObject;
    using iFileFormatHandler::SerializeObject;
};

class FileFormatHandler_Json final : public iFileFormatHandler {
public:
    std::string GetSaveMethod() const override { return "Json"; }
    std::string GetSaveExtension() const override { return ".savj"; }
    std::string SerializeObject(const Platform::ValueType& type, const void* value) const override;
    bool DeserializeObject(std::string_view text, const Platform::ValueType& type, void* value,
                           std::string* error = nullptr) const override;
    using iFileFormatHandler::DeserializeObject;
    using iFileFormatHandler::SerializeObject;
};

} // namespace Tovel
