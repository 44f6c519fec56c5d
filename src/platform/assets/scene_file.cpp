/*
 * Turns YAML text into scene objects in two passes, and reads the build's scene list. First
 * TemplateExpander replaces each template by plain nodes with the overrides merged in. Then
 * TreeWalker walks the expanded nodes, either with no objects, as a check, or filling detached
 * ones. Both walks record a Shape tree beside the nodes, and references are resolved against it
 * only once all roots are walked, since a reference may name an object further down.
 * ContentSceneSource joins the two passes: Read expands and checks, Build walks the same document
 * again and hands the finished roots to the scene. Errors travel as ContentError up to
 * ContentSceneSource, which turns them into a message.
 */
#include "platform/assets/scene_file.h"

#include "platform/assets/object_reader.h"
#include "platform/base/strings.h"
#include "platform/object/type.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

namespace Platform {

namespace {

using NodePointer = std::shared_ptr<const YamlNode>;

/// Keys of a scene object that are not component blocks.
constexpr std::string_view ObjectKeys[] = {"name",   "template", "position", "rotation", "scale",
                                           "active", "layer",    "tag",      "children"};

// Merge asks this to tell component blocks, which merge field by field, from the object's own
// keys. TreeWalker::Walk has a branch of its own for each of these except template, which Expand
// has removed by then, so a new key has to be added in both places or it is taken for a component
// type.
bool IsObjectKey(std::string_view key) {
    return std::find(std::begin(ObjectKeys), std::end(ObjectKeys), key) != std::end(ObjectKeys);
}

[[noreturn]] void Fail(const YamlNode& node, const std::string& message) {
    throw ContentError(node.spot, message);
}

// Both Expand and Walk pass through here before they look at entries, so a list or plain value in
// an object's place is reported at its own spot.
const YamlNode& ExpectObject(const YamlNode& node) {
    if (!node.IsMap()) {
        Fail(node,
             fmt::format("found {} (expected a scene object: a map with a name, components and children)",
                         node.KindName()));
    }
    return node;
}

// A missing name and one that is not a scalar both give an empty view, which MergeChildren takes
// as having no name to match by. The view points into the node's text, so it is valid only while
// the node lives.
std::string_view NameOf(const YamlNode& object) {
    const YamlNode* name = object.Find("name");
    return name && name->IsScalar() ? std::string_view(name->text) : std::string_view();
}

/// The objects of a file as a list: a file may also hold a single object.
std::vector<NodePointer> TopLevel(const NodePointer& root) {
    // An empty file is a valid file of no objects. Used as a template it still fails, because
    // Template asks for exactly one.
    if (root->IsNull()) {
        return {};
    }
    if (root->IsMap()) {
        return {root};
    }
    if (!root->IsSequence()) {
        Fail(*root, "found a value (expected a list of scene objects)");
    }
    return root->items;
}

/// Replaces templates by the objects they describe, with the user's overrides laid over them: fields by
/// key, component blocks field by field, and children by name.
class TemplateExpander {
public:
    explicit TemplateExpander(const ContentAccess& access) : access(access) {}

    // The node passed in is left as it is; the result is a new node with the template key gone.
    // The object's own children are expanded before the merge, and Template returns an already
    // expanded tree, so Merge only ever sees plain nodes on both sides.
    NodePointer Expand(const NodePointer& node) {
        ExpectObject(*node);
        auto expanded = std::make_shared<YamlNode>(*node);
        expanded->entries.clear();
        for (const auto& [key, value] : node->entries) {
            if (key->text == "template") {
                continue;
            }
            if (key->text == "children") {
                expanded->entries.emplace_back(key, ExpandChildren(value));
            } else {
                expanded->entries.emplace_back(key, value);
            }
        }
        // Looked up in the original node, since the copy no longer has the key. A template key
        // with a null value counts as no template.
        const YamlNode* templateName = node->Find("template");
        if (!templateName || templateName->IsNull()) {
            return expanded;
        }
        if (!templateName->IsScalar()) {
            Fail(*templateName,
                 "found a structure (expected the path of a template, such as templates/hotspot)");
        }
        return Merge(*Template(*templateName), *expanded);
    }

private:
    NodePointer ExpandChildren(const NodePointer& children) {
        if (children->IsNull()) {
            return children;
        }
        if (!children->IsSequence()) {
            Fail(*children, fmt::format("found {} (expected a list of scene objects)", children->KindName()));
        }
        // The copy shares its child nodes with the original; only the pointers in the copied list
        // are replaced.
        auto expanded = std::make_shared<YamlNode>(*children);
        for (NodePointer& child : expanded->items) {
            child = Expand(child);
        }
        return expanded;
    }

    // Gives the template's single object, fully expanded, including templates it uses itself.
    // Failures are reported at the place that asked for the template, not inside the template's
    // file.
    NodePointer Template(const YamlNode& where) {
        const std::string& path = where.text;
        // A path still being expanded is on the stack but not yet in the cache. If a uses b and b
        // uses a, the stack is [a, b] when a is asked for again, and the message shows a -> b ->
        // a.
        auto inUse = std::find(stack.begin(), stack.end(), path);
        if (inUse != stack.end()) {
            std::vector<std::string> chain(inUse, stack.end());
            chain.push_back(path);
            Fail(where, fmt::format("template '{}' contains itself ({})", path, Text::Join(chain, " -> ")));
        }
        // Handing out the same node many times works because nodes are const and Merge writes to a
        // copy.
        if (auto cached = cache.find(path); cached != cache.end()) {
            return cached->second;
        }
        std::string fileName;
        FileRead file = access.readYaml(path, fileName);
        if (!file.ok()) {
            Fail(where, fmt::format("no template '{}' (expected a readable file {}{})", path, fileName,
                                    file.error.empty() ? "" : ": " + file.error));
        }
        std::vector<NodePointer> objects = TopLevel(ParseYaml(file.bytes, fileName));
        if (objects.size() != 1) {
            Fail(where, fmt::format("template '{}' holds {} objects (expected one)", path, objects.size()));
        }
        // The path has to be on the stack while its content expands, as that is where it could ask
        // for itself, and off it afterwards, so that a second use beside the first is not taken
        // for a cycle.
        stack.push_back(path);
        NodePointer expanded = Expand(objects.front());
        stack.pop_back();
        cache.emplace(path, expanded);
        return expanded;
    }

    // Starts from a copy of the template and lays each override over the entry with the same key,
    // or appends it. The result takes the override's spot, so later errors about the object point
    // at the file that uses the template.
    static NodePointer Merge(const YamlNode& base, const YamlNode& over) {
        auto merged = std::make_shared<YamlNode>(base);
        merged->spot = over.spot;
        for (const auto& [key, value] : over.entries) {
            auto slot =
                std::find_if(merged->entries.begin(), merged->entries.end(),
                             [&](const YamlNode::Entry& entry) { return entry.first->text == key->text; });
            if (slot == merged->entries.end()) {
                merged->entries.emplace_back(key, value);
            } else if (key->text == "children" && slot->second->IsSequence() && value->IsSequence()) {
                // Lists of children merge only when both sides are lists. Otherwise the last
                // branch applies: a null children in the override takes away the template's
                // children.
                slot->second = MergeChildren(*slot->second, *value);
            } else if (!IsObjectKey(key->text) && slot->second->IsMap() && value->IsMap()) {
                // Keys of the object itself, such as position, never merge, even when written as
                // maps; the override replaces them whole.
                slot->second = MergeFields(*slot->second, *value);
            } else {
                slot->second = value;
            }
        }
        return merged;
    }

    // Template children keep their order and unmatched ones follow. Template children Use and Icon
    // with overrides Use and Light give Use (merged), Icon, Light.
    static NodePointer MergeChildren(const YamlNode& base, const YamlNode& over) {
        auto merged = std::make_shared<YamlNode>(base);
        for (const NodePointer& child : over.items) {
            auto match =
                std::find_if(merged->items.begin(), merged->items.end(), [&](const NodePointer& existing) {
                    // A child without a name matches nothing and is appended. With equal names in
                    // the template, the first one takes the override.
                    return !NameOf(*child).empty() && NameOf(*existing) == NameOf(*child);
                });
            if (match == merged->items.end()) {
                merged->items.push_back(child);
            } else {
                *match = Merge(**match, *child);
            }
        }
        return merged;
    }

    // Goes one level deep: {a: 1, b: 2} under {b: 3} gives {a: 1, b: 3}, but a field that is
    // itself a map or list is replaced whole. The override's spot is kept because ReadComponent
    // records it as the component's place.
    static NodePointer MergeFields(const YamlNode& base, const YamlNode& over) {
        auto merged = std::make_shared<YamlNode>(base);
        merged->spot = over.spot;
        for (const auto& [key, value] : over.entries) {
            auto slot =
                std::find_if(merged->entries.begin(), merged->entries.end(),
                             [&](const YamlNode::Entry& entry) { return entry.first->text == key->text; });
            if (slot == merged->entries.end()) {
                merged->entries.emplace_back(key, value);
            } else {
                slot->second = value;
            }
        }
        return merged;
    }

    // Held by reference, so the access must outlive the expander.
    const ContentAccess& access;
    // Paths of the templates being expanded, outermost first.
    std::vector<std::string> stack;
    // Expanded templates by path, so each file is read and parsed once per expander.
    std::map<std::string, NodePointer> cache;
};

/// What a check knows of an object without making it: enough to resolve references by name and path.
struct Shape {
    std::string name;
    // The types of the component blocks in the file. A Transform without a block is not listed,
    // which is why Lookup treats it apart.
    std::vector<const TypeInfo*> components;
    std::vector<Shape> children;
    // The object built for this shape; stays null in a check.
    SceneObject* object = nullptr;
};

// Looks at one level only; among equal names the first in file order wins.
const Shape* FindShape(const std::vector<Shape>& shapes, std::string_view name) {
    for (const Shape& shape : shapes) {
        if (shape.name == name) {
            return &shape;
        }
    }
    return nullptr;
}

// Depth first: an object's whole subtree is searched before its next sibling, so a deeply nested
// match under the first root wins over a later root's child.
const Shape* FindAnywhere(const std::vector<Shape>& shapes, std::string_view name) {
    for (const Shape& shape : shapes) {
        if (shape.name == name) {
            return &shape;
        }
        if (const Shape* found = FindAnywhere(shape.children, name)) {
            return found;
        }
    }
    return nullptr;
}

/// "Radio/Use" from the file's roots; a plain name may also be any object, first in file order.
const Shape* FindByPath(const std::vector<Shape>& roots, std::string_view path) {
    // For "Radio/Use" the first part is sought among the roots and the second among Radio's
    // children. A missing part ends the walk with nothing found.
    std::vector<std::string> parts = Text::Split(path, '/');
    const std::vector<Shape>* level = &roots;
    const Shape* found = nullptr;
    for (const std::string& part : parts) {
        found = FindShape(*level, part);
        if (!found) {
            break;
        }
        level = &found->children;
    }
    // The wider search is for single names only. "Use" alone finds the child of Radio, but a path
    // of several parts has to match from the roots.
    if (!found && parts.size() == 1) {
        found = FindAnywhere(roots, path);
    }
    return found;
}

/// Walks expanded object trees once: as a check that makes nothing, or making detached objects.
class TreeWalker {
public:
    TreeWalker(const ContentAccess& access, bool checkOnly)
        : access(access), reader(*access.types, checkOnly) {}

    // With a null object every value is still read and checked, but nothing is stored apart from
    // the shape. The caller sets the shape's object; Walk fills in its name, components and
    // children.
    void Walk(const YamlNode& node, Shape& shape, SceneObject* object) {
        ExpectObject(node);
        for (const auto& [key, value] : node.entries) {
            const std::string& name = key->text;
            if (name == "name") {
                // The name goes to the shape even in a check, since references are looked up by
                // it.
                reader.ReadValue(ValueTypeOf<std::string>(), &shape.name, *value);
                if (object) {
                    object->name = shape.name;
                }
            } else if (name == "position" || name == "rotation" || name == "scale") {
                ReadPose(name, *value, object);
            } else if (name == "active") {
                bool active = true;
                reader.ReadValue(ValueTypeOf<bool>(), &active, *value);
                if (object) {
                    object->SetActive(active);
                }
            } else if (name == "layer") {
                int layer = ReadLayer(*value);
                if (object) {
                    object->layer = layer;
                }
            } else if (name == "tag") {
                reader.ReadValue(ValueTypeOf<std::string>(), object ? &object->tag : nullptr, *value);
            } else if (name == "children") {
                WalkChildren(*value, shape, object);
            } else {
                ReadComponent(*key, *value, shape, object);
            }
        }
    }

    void WalkChildren(const YamlNode& children, Shape& shape, SceneObject* object) {
        if (children.IsNull()) {
            return;
        }
        for (const NodePointer& child : children.items) {
            // The reference stays valid during the walk below, because that adds only to the
            // child's own list, not to this one.
            Shape& childShape = shape.children.emplace_back();
            // The child joins its parent before it is filled, so the root owns the whole partial
            // tree and a throw further down frees it.
            SceneObject* childObject =
                object ? &AdoptDetached(*object, std::make_unique<SceneObject>()) : nullptr;
            childShape.object = childObject;
            Walk(*child, childShape, childObject);
        }
    }

    // Call this after all roots are walked; before that, names and components later in the file
    // are not yet in the shapes.
    void Resolve(const std::vector<Shape>& roots) {
        reader.ResolveReferences([&](std::string_view text, const TypeInfo& target, Object** found,
                                     std::string& why) { return Lookup(roots, text, target, found, why); });
    }

private:
    void ReadPose(const std::string& name, const YamlNode& value, SceneObject* object) {
        // Starts from the neutral pose, 1 for scale and 0 for the others. In a check the value is
        // read into this local and dropped.
        Vector3 vector = name == "scale" ? Vector3(1.0f) : Vector3(0.0f);
        reader.ReadValue(ValueTypeOf<Vector3>(), &vector, value);
        if (!object) {
            return;
        }
        Transform& transform = object->GetTransform();
        if (name == "position") {
            transform.SetLocalPosition(vector);
        } else if (name == "rotation") {
            transform.SetLocalEulerAngles(vector);
        } else {
            transform.SetLocalScale(vector);
        }
    }

    int ReadLayer(const YamlNode& value) {
        if (!value.IsScalar() || value.IsNull()) {
            Fail(value, fmt::format("found {} (expected a layer name)", value.KindName()));
        }
        // Numbers come before names, so "5" means layer 5 even if a layer bears that name. "32" is
        // out of range and is tried as a name instead.
        if (std::optional<int> number = Text::ParseInt(value.text); number && *number >= 0 && *number < 32) {
            return *number;
        }
        int layer = access.layerFromName ? access.layerFromName(value.text) : -1;
        if (layer < 0) {
            Fail(value, fmt::format("unknown layer '{}' (expected a layer name or a number from 0 to 31)",
                                    value.text));
        }
        return layer;
    }

    void ReadComponent(const YamlNode& key, const YamlNode& value, Shape& shape, SceneObject* object) {
        // The type is found, and its key checked, in both modes, so an unknown component already
        // stops the check.
        const TypeInfo& type = reader.FindType(key, key.text, TypeOf<Component>());
        shape.components.push_back(&type);
        if (!object) {
            reader.ReadFields(type, nullptr, value);
            return;
        }
        Component* component = nullptr;
        // A component of exactly this type that the object already has is filled in place rather
        // than added a second time.
        for (const auto& existing : object->Components()) {
            if (&existing->GetType() == &type) {
                component = existing.get();
            }
        }
        if (!component) {
            std::unique_ptr<Object> created = type.Create();
            // Ownership passes from the Object pointer to a Component pointer. The cast relies on
            // FindType having been asked for a type derived from Component.
            component =
                &object->AddComponent(std::unique_ptr<Component>(static_cast<Component*>(created.release())));
        }
        reader.ReadFields(type, component, value);
        // The fields' own place: where a template's component is overridden, that is the override.
        component->ReadFrom(value.spot.file ? value.spot : key.spot);
    }

    // Objects of the file come first, then assets. A null found marks a check: the answer is then
    // only whether the reference would resolve, and no asset is loaded.
    bool Lookup(const std::vector<Shape>& roots, std::string_view text, const TypeInfo& target,
                Object** found, std::string& why) {
        const TypeInfo& objectType = TypeOf<SceneObject>();
        // Only a target that a scene object or a component can fill is sought in the file; other
        // types go straight to the assets.
        bool inScene = objectType.IsA(target) || target.IsA(TypeOf<Component>());
        if (const Shape* shape = inScene ? FindByPath(roots, text) : nullptr) {
            if (objectType.IsA(target)) {
                if (found) {
                    *found = shape->object;
                }
                return true;
            }
            // A named object that lacks the wanted component does not end the search; the text is
            // then tried as an asset path.
            bool has = target.IsA(TypeOf<Transform>()) ||
                       std::any_of(shape->components.begin(), shape->components.end(),
                                   [&](const TypeInfo* type) { return type->IsA(target); });
            if (has && found) {
                *found = shape->object->GetComponent(target);
            }
            if (has) {
                return true;
            }
        }
        if (!found) {
            return access.assetUsable && access.assetUsable(text, target, why);
        }
        *found = access.loadAsset ? access.loadAsset(text, target) : nullptr;
        return *found != nullptr;
    }

    const ContentAccess& access;
    ObjectReader reader;
};

} // namespace

std::shared_ptr<ObjectTreeDocument> ReadObjectTrees(std::string_view text, std::string fileName,
                                                    const ContentAccess& access) {
    auto document = std::make_shared<ObjectTreeDocument>();
    TemplateExpander expander(access);
    // Expansion comes first for all roots, so the check sees the merged values rather than the
    // template and its overrides apart.
    for (const NodePointer& object : TopLevel(ParseYaml(text, std::move(fileName)))) {
        document->roots.push_back(expander.Expand(object));
    }
    TreeWalker checker(access, true);
    // Sized before the walk, one shape for each root in the same order.
    std::vector<Shape> shapes(document->roots.size());
    for (size_t i = 0; i < shapes.size(); ++i) {
        checker.Walk(*document->roots[i], shapes[i], nullptr);
    }
    checker.Resolve(shapes);
    return document;
}

std::vector<std::unique_ptr<SceneObject>> BuildObjectTrees(const ObjectTreeDocument& document,
                                                           const ContentAccess& access, bool asTemplates) {
    // Owns everything built until the return, which is what frees the objects when a later root or
    // a reference fails.
    std::vector<std::unique_ptr<SceneObject>> roots;
    TreeWalker builder(access, false);
    std::vector<Shape> shapes(document.roots.size());
    for (size_t i = 0; i < shapes.size(); ++i) {
        roots.push_back(asTemplates ? MakeTemplate({}) : std::make_unique<SceneObject>());
        // Set here because Walk records objects only for children; without it a reference to a
        // root would resolve to null.
        shapes[i].object = roots.back().get();
        builder.Walk(*document.roots[i], shapes[i], roots.back().get());
    }
    builder.Resolve(shapes);
    return roots;
}

std::shared_ptr<SceneDocument> ContentSceneSource::Read(const std::string& path, std::string& error) {
    std::string fileName;
    FileRead file = access.readYaml(path, fileName);
    if (!file.ok()) {
        // The reader's own message is used when it has one.
        error =
            fmt::format("{}: {}", fileName, file.error.empty() ? std::string("cannot be read") : file.error);
        return nullptr;
    }
    try {
        return ReadObjectTrees(file.bytes, fileName, access);
    } catch (const ContentError& problem) {
        error = problem.what();
        return nullptr;
    }
}

bool ContentSceneSource::Build(const SceneDocument& document, Scene& scene, std::string& error) {
    try {
        std::vector<std::unique_ptr<SceneObject>> roots;
        // Fills roots from outside the lambda, since loadTogether takes a function that returns
        // nothing.
        auto build = [&] {
            // The cast is unchecked: the document has to be one that Read of this class gave.
            roots = BuildObjectTrees(static_cast<const ObjectTreeDocument&>(document), access, false);
        };
        if (access.loadTogether) {
            access.loadTogether(build);
        } else {
            build();
        }
        // Roots enter the scene only after all are built and resolved, so a ContentError leaves
        // the scene as it was.
        for (auto& root : roots) {
            scene.AddRoot(std::move(root));
        }
        return true;
    } catch (const ContentError& problem) {
        error = problem.what();
        return false;
    }
}

// The result is ordered by index, not by file order: entries with indices 2, 0, 1 land in slots 2,
// 0 and 1.
std::vector<BuildScene> ReadBuildList(std::string_view text, std::string fileName) {
    NodePointer root = ParseYaml(text, std::move(fileName));
    if (!root->IsSequence()) {
        Fail(*root,
             fmt::format("found {} (expected a list of {{index, name, path}} entries)", root->KindName()));
    }
    // As many slots as entries. With each index in range and used once, every slot is filled,
    // which is what rules out gaps.
    std::vector<BuildScene> scenes(root->items.size());
    std::vector<bool> seen(root->items.size(), false);
    for (const NodePointer& entry : root->items) {
        if (!entry->IsMap()) {
            Fail(*entry, fmt::format("found {} (expected {{index, name, path}})", entry->KindName()));
        }
        BuildScene scene;
        std::optional<int> index;
        for (const auto& [key, value] : entry->entries) {
            if (!value->IsScalar() || value->IsNull()) {
                Fail(*value, fmt::format("found {} (expected a value for {})", value->KindName(), key->text));
            }
            if (key->text == "index") {
                index = Text::ParseInt(value->text);
                // With three entries the free indices are 0 to 2; a 3, a negative number, text or
                // a repeated index fails here.
                if (!index || *index < 0 || *index >= static_cast<int>(scenes.size()) ||
                    seen[static_cast<size_t>(*index)]) {
                    Fail(*value, fmt::format("'{}' is not a free index (expected 0 to {}, each once)",
                                             value->text, scenes.size() - 1));
                }
            } else if (key->text == "name") {
                scene.name = value->text;
            } else if (key->text == "path") {
                scene.path = value->text;
            } else {
                Fail(*key, fmt::format("unknown key '{}' (expected index, name, path)", key->text));
            }
        }
        // Checked after the whole entry is read, since keys may come in any order. An empty name
        // or path counts as lacking.
        if (!index || scene.name.empty() || scene.path.empty()) {
            Fail(*entry, "an entry lacks a key (expected index, name and path)");
        }
        seen[static_cast<size_t>(*index)] = true;
        scenes[static_cast<size_t>(*index)] = std::move(scene);
    }
    return scenes;
}

} // namespace Platform
