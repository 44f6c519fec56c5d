/*
 * Turns libyaml's stream of events into a tree of shared, read-only nodes, or throws a
 * `ContentError` at the first problem. `ParseYaml` checks the size, pulls events through
 * `EventReader` and hands the first one with content to `TreeBuilder`, which recurses until that
 * node's closing event has been consumed. Both pull from the same reader, so the order of `Next`
 * calls is the position in the document. An event stays valid only until the following `Next`, so
 * what a node needs is copied out before then.
 */
#include "platform/assets/yaml.h"

#include <fmt/format.h>
#include <yaml.h>

namespace Platform {

namespace {

std::string Describe(const SourceSpot& spot, const std::string& message) {
    return fmt::format("{}:{}:{}: {}", spot.FileName(), spot.line, spot.column, message);
}

/// Owns libyaml's parser and event so that every exit, thrown or not, frees them.
class EventReader {
public:
    // libyaml keeps a pointer to `text` instead of copying it, so the characters must outlive the
    // reader.
    EventReader(std::string_view text, std::shared_ptr<const std::string> file) : file(std::move(file)) {
        yaml_parser_initialize(&parser);
        yaml_parser_set_input_string(&parser, reinterpret_cast<const unsigned char*>(text.data()),
                                     text.size());
    }
    ~EventReader() {
        Release();
        yaml_parser_delete(&parser);
    }
    EventReader(const EventReader&) = delete;
    EventReader& operator=(const EventReader&) = delete;

    // Frees the previous event first, so a reference from an earlier call must not be used
    // afterwards. `held` is set only once a parse succeeds, so after a throw the destructor has no
    // event to delete.
    const yaml_event_t& Next() {
        Release();
        if (!yaml_parser_parse(&parser, &event)) {
            SourceSpot spot = Spot(parser.problem_mark);
            // libyaml leaves the problem text null when it runs out of memory, hence the fallback.
            std::string problem = parser.problem ? parser.problem : "unreadable YAML";
            if (parser.context) {
                problem = fmt::format("{} {}", parser.context, problem);
            }
            throw ContentError(spot, problem);
        }
        held = true;
        return event;
    }

    // libyaml counts lines and columns from 0, editors from 1: the first character of a file is
    // 1:1.
    SourceSpot Spot(const yaml_mark_t& mark) const {
        return {file, static_cast<int>(mark.line) + 1, static_cast<int>(mark.column) + 1};
    }

private:
    void Release() {
        if (held) {
            yaml_event_delete(&event);
            held = false;
        }
    }

    yaml_parser_t parser{};
    yaml_event_t event{};
    bool held = false;
    std::shared_ptr<const std::string> file;
};

class TreeBuilder {
public:
    TreeBuilder(EventReader& reader, const YamlLimits& limits) : reader(reader), limits(limits) {}

    /// Reads the node whose first event is `first`.
    std::shared_ptr<const YamlNode> Node(const yaml_event_t& first, int depth) {
        // Copied at once because `first` refers to the reader's one event, which the `Next` calls
        // below replace.
        SourceSpot spot = reader.Spot(first.start_mark);
        // Keys and containers count too: the map `{a: 1}` uses three of the allowed nodes.
        if (++count > limits.maxNodes) {
            throw ContentError(spot, fmt::format("too many values (more than {})", limits.maxNodes));
        }
        // The root has depth 0, so with a limit of 64 a node at depth 64 still passes and one at
        // 65 throws. This also bounds the recursion, and with it the stack.
        if (depth > limits.maxDepth) {
            throw ContentError(spot, fmt::format("nested too deeply (more than {} levels)", limits.maxDepth));
        }
        auto node = std::make_shared<YamlNode>();
        node->spot = spot;
        switch (first.type) {
        case YAML_SCALAR_EVENT:
            node->text.assign(reinterpret_cast<const char*>(first.data.scalar.value),
                              first.data.scalar.length);
            // Block scalars written with `|` or `>` count as quoted as well, so they are never
            // null.
            node->quoted = first.data.scalar.style != YAML_PLAIN_SCALAR_STYLE;
            return node;
        case YAML_ALIAS_EVENT:
            throw ContentError(spot, "aliases are not supported (refer to objects by name instead)");
        case YAML_SEQUENCE_START_EVENT:
            node->kind = YamlNode::Kind::Sequence;
            for (;;) {
                const yaml_event_t& event = reader.Next();
                if (event.type == YAML_SEQUENCE_END_EVENT) {
                    return node;
                }
                node->items.push_back(Node(event, depth + 1));
            }
        case YAML_MAPPING_START_EVENT:
            node->kind = YamlNode::Kind::Map;
            for (;;) {
                const yaml_event_t& keyEvent = reader.Next();
                if (keyEvent.type == YAML_MAPPING_END_EVENT) {
                    return node;
                }
                std::shared_ptr<const YamlNode> key = Node(keyEvent, depth + 1);
                if (!key->IsScalar()) {
                    throw ContentError(key->spot, "a key must be a plain name (expected a scalar)");
                }
                // `Node` returns a node or throws, so a stored value is never null and a non-null
                // result here means a repeated key. Quoting makes no difference: `a` and `"a"`
                // clash.
                if (node->Find(key->text)) {
                    throw ContentError(key->spot, fmt::format("'{}' is given twice", key->text));
                }
                // For a key with nothing after it libyaml reports an empty plain scalar, so the
                // entry still gets a value, one for which `IsNull` is true.
                std::shared_ptr<const YamlNode> value = Node(reader.Next(), depth + 1);
                node->entries.emplace_back(std::move(key), std::move(value));
            }
        default:
            throw ContentError(spot, "unexpected YAML structure");
        }
    }

private:
    EventReader& reader;
    const YamlLimits& limits;
    size_t count = 0;
};

} // namespace

ContentError::ContentError(const SourceSpot& spot, const std::string& message)
    : std::runtime_error(Describe(spot, message)), spot(spot) {}

// `key:` and `key: ~` are null, while `key: ""` is an empty string.
bool YamlNode::IsNull() const {
    return kind == Kind::Scalar && !quoted &&
           (text.empty() || text == "~" || text == "null" || text == "Null");
}

// Null means the key is absent; a key written with a null value gives a node. Nodes that are not
// maps have no entries and so find nothing. The result belongs to the tree and lives as long as it
// does.
const YamlNode* YamlNode::Find(std::string_view key) const {
    for (const auto& [name, value] : entries) {
        if (name->text == key) {
            return value.get();
        }
    }
    return nullptr;
}

std::string_view YamlNode::KindName() const {
    switch (kind) {
    case Kind::Scalar:
        return "a value";
    case Kind::Sequence:
        return "a list";
    case Kind::Map:
        return "a map";
    }
    return "a value";
}

std::shared_ptr<const YamlNode> ParseYaml(std::string_view text, std::string fileName,
                                          const YamlLimits& limits) {
    // One shared copy of the name serves the spots of the whole tree, and stays alive with them
    // after parsing.
    auto file = std::make_shared<const std::string>(std::move(fileName));
    if (text.size() > limits.maxBytes) {
        throw ContentError({file, 1, 1}, fmt::format("the file is larger than {} bytes", limits.maxBytes));
    }
    EventReader reader(text, file);
    TreeBuilder builder(reader, limits);
    std::shared_ptr<const YamlNode> root;
    for (;;) {
        const yaml_event_t& event = reader.Next();
        switch (event.type) {
        case YAML_STREAM_START_EVENT:
        case YAML_DOCUMENT_START_EVENT:
        case YAML_DOCUMENT_END_EVENT:
            continue;
        case YAML_STREAM_END_EVENT:
        case YAML_NO_EVENT:
            // A file that is empty or holds only comments has no document events at all.
            if (!root) {
                auto empty = std::make_shared<YamlNode>();
                empty->spot = {file, 1, 1};
                root = empty;
            }
            return root;
        default:
            // The start of a second document passes through the cases above; its first content
            // event is what ends up here.
            if (root) {
                throw ContentError(reader.Spot(event.start_mark), "only one document is allowed in a file");
            }
            root = builder.Node(event, 0);
        }
    }
}

} // namespace Platform
