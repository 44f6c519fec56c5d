#pragma once
/// What loading, checking and pack reading share as they read asset files: the rule that keeps an asset's
/// path inside the content folder, the one-object rule of templates, and the guard over the list of files
/// being read through which an asset that needs itself is refused.

#include <string>
#include <string_view>
#include <vector>

namespace Platform::Detail {

inline constexpr const char* TemplateRootsError = "a template holds exactly one object (expected one)";

/// Pops the innermost entry of a list of files being read, however the reading ends.
class StackEntry {
public:
    explicit StackEntry(std::vector<std::string>& stack) : stack(stack) {}
    StackEntry(const StackEntry&) = delete;
    StackEntry& operator=(const StackEntry&) = delete;
    ~StackEntry() { stack.pop_back(); }

private:
    std::vector<std::string>& stack;
};

/// Asset paths stay inside the content folder.
inline bool IsSafeAssetPath(std::string_view path) {
    return !path.empty() && path.front() != '/' && path.find('\\') == std::string_view::npos &&
           path.find("..") == std::string_view::npos;
}

} // namespace Platform::Detail
