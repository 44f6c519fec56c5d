#pragma once
/// A pack: a zip file of content, read whole into memory and checked, so that a damaged one gives one
/// clear error before any asset comes from it. A content folder an author works in may hold a pack as the
/// plain folder the build zips instead.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

class FileSystem;

class Pack {
public:
    /// The file's bytes, or null when the pack has no such file.
    const std::string* Find(std::string_view path) const;
    /// Paths of every file, in the pack's order.
    std::vector<std::string> Paths() const;

    /// Reads a zip archive; null with `error` set when it is damaged or holds unsafe paths.
    static std::shared_ptr<const Pack> Read(const std::string& bytes, std::string& error);
    /// Reads every file under `folder`, sub-folders too, as the pack the build would zip from it; null with
    /// `error` set when the folder holds nothing or a file cannot be read.
    static std::shared_ptr<const Pack> ReadFolder(FileSystem& files, const std::string& folder,
                                                  std::string& error);

private:
    std::vector<std::pair<std::string, std::string>> files;
};

} // namespace Platform
