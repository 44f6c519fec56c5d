#pragma once
/// Reads described values from content through their type descriptions alone: no class has loading code of
/// its own. Omitted fields keep their defaults. The same walk runs as a check, with nothing to write into,
/// so that a whole file can be proved sound off the main thread before a single object exists.

#include "platform/assets/yaml.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Platform {

class Object;
class TypeInfo;
class TypeRegistry;
struct ValueType;

/// Finds what a reference in content names: an object in the same file by name or slash path, or an asset
/// by path. Returns false when nothing fits; `found` is null during a check.
/// Finds what a reference names; false when nothing does, with `why` set when something by that name exists
/// but cannot be used.
using ReferenceLookup =
    std::function<bool(std::string_view text, const TypeInfo& target, Object** found, std::string& why)>;

class ObjectReader {
public:
    /// With `checkOnly`, values are validated and nothing is written: pass null wherever a value goes.
    ObjectReader(const TypeRegistry& types, bool checkOnly);

    bool CheckOnly() const { return checkOnly; }

    void ReadValue(const ValueType& type, void* value, const YamlNode& node);
    /// Reads the fields that `map` names into `object` of `type`; keys in `skip` belong to the caller.
    void ReadFields(const TypeInfo& type, void* object, const YamlNode& map,
                    const std::vector<std::string_view>& skip = {});
    /// A one-key map `{TypeName: {fields}}` giving an object of a type derived from `base`.
    std::unique_ptr<Object> ReadOwned(const TypeInfo& base, const YamlNode& node);
    /// The creatable type that a content key names, or an error at `where` listing what fits.
    const TypeInfo& FindType(const YamlNode& where, std::string_view name, const TypeInfo& base) const;

    /// Resolves every reference read so far, in the order read. An unmatched one is an error.
    void ResolveReferences(const ReferenceLookup& lookup);

private:
    struct PendingReference {
        const ValueType* type;
        void* slot;
        const YamlNode* node;
    };

    void ReadScalar(const ValueType& type, void* value, const YamlNode& node);
    void ReadFloats(const ValueType& type, void* value, const YamlNode& node);
    void ReadList(const ValueType& type, void* value, const YamlNode& node);

    const TypeRegistry& types;
    bool checkOnly;
    std::vector<PendingReference> references;
};

} // namespace Platform
