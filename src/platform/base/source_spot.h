#pragma once
/// Where something was written in a content file, so that whatever is made from it can say where to look.

#include <memory>
#include <string>

namespace Platform {

/// A place in a content file; lines and columns count from 1. An empty file means no place is known.
struct SourceSpot {
    std::shared_ptr<const std::string> file;
    int line = 0;
    int column = 0;

    std::string FileName() const { return file ? *file : std::string(); }
    /// "file:line:column", or empty when no place is known.
    std::string Where() const {
        if (!file) {
            return {};
        }
        return *file + ":" + std::to_string(line) + ":" + std::to_string(column);
    }
};

} // namespace Platform
