#include "platform/base/settings.h"

#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/strings.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace Platform {
namespace {

// One entry a line: a type letter, a tab, the escaped key, a tab, the escaped value.
std::string Escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i >= text.size()) {
            return std::nullopt;
        }
        switch (text[i]) {
        case '\\':
            out += '\\';
            break;
        case 'n':
            out += '\n';
            break;
        case 't':
            out += '\t';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

/// Moves a settings file that cannot be read aside by name, as NAME.bad or the first free NAME.badN, so
/// that the settings written from now on do not replace it. False when it cannot be moved.
bool KeepAside(FileSystem& files, const std::string& path, const std::string& why) {
    std::string kept = path + ".bad";
    for (int number = 1; files.Exists(kept); ++number) {
        kept = fmt::format("{}.bad{}", path, number);
    }
    std::string error;
    if (!files.Rename(path, kept, &error)) {
        Log::Error("Cannot read the settings file {}: {}; it cannot be moved aside either ({}), so the "
                   "settings start from their defaults and this run writes none over it",
                   path, why, error);
        return false;
    }
    Log::Error("Cannot read the settings file {}: {}; it is kept as {} and the settings start from their "
               "defaults",
               path, why, kept);
    return true;
}

} // namespace

SettingsStore::SettingsStore(FileSystem* files, std::string path) : files(files), path(std::move(path)) {}

// A file that cannot be read, tried again a few times where the failure may pass, or that is too large, is
// kept aside and the store starts empty; one that cannot be moved aside is never written over, as the store
// then lives in memory only.
void SettingsStore::Load() {
    entries.clear();
    places.clear();
    if (!files) {
        return;
    }
    FileRead read = files->Read(path, maxFileBytes);
    for (int attempt = 1; attempt < 4 && read.MayPass(); ++attempt) {
        // A busy or briefly failing disk gets a moment, growing with each try.
        std::this_thread::sleep_for(std::chrono::milliseconds(25 * attempt));
        read = files->Read(path, maxFileBytes);
    }
    if (read.status == FileStatus::Missing) {
        return;
    }
    if (!read.ok()) {
        if (!KeepAside(*files, path, read.error)) {
            // The player's settings may still be in there, so nothing is written over them.
            files = nullptr;
        }
        return;
    }
    // Every entry is written with its line's end, and the file whole: a last line without one is what is
    // left of an entry cut short, and its value may have lost its end too.
    std::vector<std::string> lines = Text::Split(read.bytes, '\n');
    bool cutShort = !read.bytes.empty() && read.bytes.back() != '\n';
    int lineNumber = 0;
    for (const std::string& line : lines) {
        ++lineNumber;
        if (line.empty()) {
            continue;
        }
        if (cutShort && lineNumber == static_cast<int>(lines.size())) {
            Log::Error("The settings file {} is cut short at line {}; that entry is skipped", path,
                       lineNumber);
            continue;
        }
        std::vector<std::string> fields = Text::Split(line, '\t');
        std::optional<std::string> key = fields.size() == 3 ? Unescape(fields[1]) : std::nullopt;
        std::optional<std::string> text = fields.size() == 3 ? Unescape(fields[2]) : std::nullopt;
        if (!key || !text || fields[0].size() != 1) {
            Log::Error("The settings file {} is damaged at line {}; that entry is skipped", path, lineNumber);
            continue;
        }
        if (fields[0] == "i") {
            if (std::optional<int> value = Text::ParseInt(*text)) {
                Store(*key, *value);
                continue;
            }
        } else if (fields[0] == "f") {
            if (std::optional<float> value = Text::ParseFloat(*text)) {
                Store(*key, *value);
                continue;
            }
        } else if (fields[0] == "s") {
            Store(*key, *text);
            continue;
        }
        Log::Error("The settings file {} is damaged at line {}; that entry is skipped", path, lineNumber);
    }
}

const SettingsStore::Entry* SettingsStore::Find(std::string_view key) const {
    auto place = places.find(std::string(key));
    return place == places.end() ? nullptr : &entries[place->second];
}

void SettingsStore::Reindex() {
    places.clear();
    for (size_t i = 0; i < entries.size(); ++i) {
        places.emplace(entries[i].key, i);
    }
}

bool SettingsStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

int SettingsStore::GetInt(std::string_view key, int fallback) const {
    const Entry* entry = Find(key);
    const int* value = entry ? std::get_if<int>(&entry->value) : nullptr;
    return value ? *value : fallback;
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
    const Entry* entry = Find(key);
    const float* value = entry ? std::get_if<float>(&entry->value) : nullptr;
    return value ? *value : fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    const Entry* entry = Find(key);
    const std::string* value = entry ? std::get_if<std::string>(&entry->value) : nullptr;
    return value ? *value : std::string(fallback);
}

void SettingsStore::Store(std::string_view key, Value value) {
    auto [place, added] = places.emplace(std::string(key), entries.size());
    if (!added) {
        entries[place->second].value = std::move(value);
        return;
    }
    entries.push_back({std::string(key), std::move(value)});
}

void SettingsStore::SetInt(std::string_view key, int value) {
    const Entry* entry = Find(key);
    if (entry && entry->value == Value(value)) {
        return;
    }
    Store(key, value);
    Save();
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    const Entry* entry = Find(key);
    if (entry && entry->value == Value(value)) {
        return;
    }
    Store(key, value);
    Save();
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    const Entry* entry = Find(key);
    if (entry && entry->value == Value(std::string(value))) {
        return;
    }
    Store(key, std::string(value));
    Save();
}

void SettingsStore::DeleteKey(std::string_view key) {
    if (std::erase_if(entries, [&](const Entry& entry) { return entry.key == key; }) > 0) {
        Reindex();
        Save();
    }
}

void SettingsStore::DeleteAll() {
    if (!entries.empty()) {
        entries.clear();
        places.clear();
        Save();
    }
}

void SettingsStore::Save() {
    if (!files) {
        return;
    }
    std::string text;
    for (const Entry& entry : entries) {
        std::string value;
        char type = 's';
        if (const int* i = std::get_if<int>(&entry.value)) {
            type = 'i';
            value = Text::FormatInt(*i);
        } else if (const float* f = std::get_if<float>(&entry.value)) {
            type = 'f';
            // Nine digits so that every float reads back exactly.
            value = fmt::format("{:.9g}", *f);
        } else {
            value = std::get<std::string>(entry.value);
        }
        text += type;
        text += '\t';
        text += Escape(entry.key);
        text += '\t';
        text += Escape(value);
        text += '\n';
    }
    std::string error;
    ++writes;
    if (!files->WriteAtomic(path, text, &error)) {
        Log::Error("Cannot write the settings file {}: {}", path, error);
    }
}

} // namespace Platform
