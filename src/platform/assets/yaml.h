#pragma once
/// Authored YAML read into a small tree whose every node remembers where it was written, so that a loader
/// can say exactly which line is wrong. Reading is safe for any input: nesting and size are bounded, and
/// damage gives an error, never a crash.

#include "platform/base/source_spot.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

/// One problem in a content file, with where it is. `what()` reads "file:line:column: message".
class ContentError : public std::runtime_error {
public:
    ContentError(const SourceSpot& spot, const std::string& message);
    const SourceSpot& Spot() const { return spot; }

private:
    SourceSpot spot;
};

class YamlNode {
public:
    enum class Kind { Scalar, Sequence, Map };
    using Entry = std::pair<std::shared_ptr<const YamlNode>, std::shared_ptr<const YamlNode>>;

    Kind kind = Kind::Scalar;
    SourceSpot spot;
    /// A scalar's text, as written.
    std::string text;
    /// Quoted scalars are always strings: "null" in quotes is not empty.
    bool quoted = false;
    std::vector<std::shared_ptr<const YamlNode>> items; ///< Sequence
    std::vector<Entry> entries;                         ///< Map, in written order; keys are scalars

    bool IsScalar() const { return kind == Kind::Scalar; }
    bool IsSequence() const { return kind == Kind::Sequence; }
    bool IsMap() const { return kind == Kind::Map; }
    /// An unquoted "~", "null" or nothing.
    bool IsNull() const;
    /// The value under `key` in a map, or null.
    const YamlNode* Find(std::string_view key) const;
    std::string_view KindName() const;
};

struct YamlLimits {
    int maxDepth = 64;
    size_t maxNodes = 1u << 20;
    size_t maxBytes = 64u << 20;
};

/// Reads one YAML document. Anchors and aliases are refused: content refers by name and path instead.
/// Throws `ContentError` for damaged or oversized input. An empty document gives a null scalar.
std::shared_ptr<const YamlNode> ParseYaml(std::string_view text, std::string fileName,
                                          const YamlLimits& limits = {});

} // namespace Platform
