#pragma once
/// The key/value settings store: ints, floats and strings by key, written atomically to one file on each
/// change. Storing a value equal to the stored one writes nothing.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace Platform {

class FileSystem;

class SettingsStore {
public:
    /// With no file system the store lives in memory only.
    SettingsStore(FileSystem* files = nullptr, std::string path = {});

    /// Reads the file; a missing file is an empty store and no error, a damaged one logs and is empty.
    void Load();

    /// A settings file larger than this is damaged and is not read: real ones are a few kilobytes.
    static constexpr size_t maxFileBytes = 4 << 20;

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    /// How many times the file was written, for tests.
    int WriteCount() const { return writes; }

private:
    using Value = std::variant<int, float, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };
    const Entry* Find(std::string_view key) const;
    void Store(std::string_view key, Value value);
    void Save();
    void Reindex();

    FileSystem* files = nullptr;
    std::string path;
    /// In the order first stored, which is the file's order.
    std::vector<Entry> entries;
    /// Each key's place in `entries`.
    std::unordered_map<std::string, size_t> places;
    int writes = 0;
};

} // namespace Platform
