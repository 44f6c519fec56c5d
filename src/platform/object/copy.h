#pragma once
/// Deep copies driven by type descriptions. Owned children are copied, shared records are copied once
/// each (two fields that shared one record share its copy), and references into the copied set are moved
/// to the copies by `Remap`.

#include "platform/object/object.h"

#include <memory>
#include <utility>
#include <vector>

namespace Platform {

class TypeInfo;

class CopyMap {
public:
    void Add(const Object* from, Object* to) { objects.emplace_back(from, to); }
    /// The copy of `from`, or null when it was not copied.
    Object* Find(const Object* from) const;
    const std::vector<std::pair<const Object*, Object*>>& Objects() const { return objects; }

private:
    friend struct CopyWalker;
    std::vector<std::pair<const Object*, Object*>> objects;
    std::vector<std::pair<const void*, void*>> shared; ///< source record -> a field holding its copy
};

/// A new object of the same type with every described field copied.
std::unique_ptr<Object> CloneObject(const Object& source, CopyMap& map);
/// Copies every described field of `type` from `from` to `to`.
void CopyFields(const TypeInfo& type, void* to, const void* from, CopyMap& map);
/// Points every reference held by `object` (and what it owns) at the copy of its target, if there is one.
void Remap(Object& object, const CopyMap& map);
void RemapFields(const TypeInfo& type, void* value, const CopyMap& map);

} // namespace Platform
