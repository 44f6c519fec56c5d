#pragma once
/// A pack: a zip file of content, read whole into memory and checked, so that a damaged one gives one
/// clear error before any asset comes from it.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

class Pack {
public:
    /// The file's bytes, or null when the pack has no such file.
    const std::string* Find(std::string_view path) const;
    /// Paths of every file, in the pack's order.
    std::vector<std::string> Paths() const;

    /// Reads a zip archive; null with `error` set when it is damaged or holds unsafe paths.
    static std::shared_ptr<const Pack> Read(const std::string& bytes, std::string& error);

private:
    std::vector<std::pair<std::string, std::string>> files;
};

} // namespace Platform
