/*
 * Copies objects by walking their described fields, in two passes that share one `CopyMap`.
 * `CloneObject` creates each copy, notes it in the map and copies the fields, which brings it back
 * to itself for owned children. `Remap` is a separate call for the caller to make once the whole
 * set is cloned, because a reference may point at an object that is copied later.
 */
#include "platform/object/copy.h"

#include "platform/base/source_spot.h"
#include "platform/object/type.h"

namespace Platform {

Object* CopyMap::Find(const Object* from) const {
    // The first match wins, so if one object was cloned twice with the same map, references go to
    // the earlier copy.
    for (const auto& [source, copy] : objects) {
        if (source == from) {
            return copy;
        }
    }
    return nullptr;
}

struct CopyWalker {
    static void CopyValue(const ValueType& type, void* to, const void* from, CopyMap& map) {
        switch (type.kind) {
        case ValueKind::Owned: {
            Object* source = type.getObject(from);
            type.setOwned(to, source ? CloneObject(*source, map) : nullptr);
            return;
        }
        case ValueKind::Shared: {
            const void* source = type.getShared(from);
            if (!source) {
                type.shareFrom(to, from);
                return;
            }
            // The map holds the address of a field that has the copy, not of the copy itself, so
            // that field must stay in place while the map is used for copying.
            for (const auto& [original, holder] : map.shared) {
                if (original == source) {
                    type.shareFrom(to, holder);
                    return;
                }
            }
            type.makeShared(to);
            CopyFields(type.target(), type.getShared(to), source, map);
            map.shared.emplace_back(source, to);
            return;
        }
        case ValueKind::List: {
            if (type.IsFlagList()) {
                type.assign(to, from);
                return;
            }
            size_t count = type.size(from);
            // Sized once before the elements are filled, because `map.shared` may keep addresses
            // of fields inside them.
            type.resize(to, count);
            for (size_t i = 0; i < count; ++i) {
                CopyValue(*type.element, type.at(to, i), type.at(const_cast<void*>(from), i), map);
            }
            return;
        }
        case ValueKind::Struct:
            CopyFields(type.target(), to, from, map);
            return;
        // References land here too, so a copy still points at the original target until it is
        // remapped.
        default:
            type.assign(to, from);
            return;
        }
    }

    static void RemapValue(const ValueType& type, void* value, const CopyMap& map) {
        switch (type.kind) {
        case ValueKind::Reference:
            if (Object* target = type.getObject(value)) {
                // A target outside the copied set has no entry, and the reference keeps pointing
                // at the original.
                if (Object* copy = map.Find(target)) {
                    type.setObject(value, copy);
                }
            }
            return;
        case ValueKind::Owned:
            // This follows ownership down and changes what it finds, so `Remap` is meant for the
            // copy; run on the source, it would move the source's own references.
            if (Object* owned = type.getObject(value)) {
                Remap(*owned, map);
            }
            return;
        case ValueKind::Shared:
            if (void* record = type.getShared(value)) {
                RemapFields(type.target(), record, map);
            }
            return;
        case ValueKind::List: {
            size_t count = type.IsFlagList() ? 0 : type.size(value);
            for (size_t i = 0; i < count; ++i) {
                RemapValue(*type.element, type.at(value, i), map);
            }
            return;
        }
        case ValueKind::Struct:
            RemapFields(type.target(), value, map);
            return;
        default:
            return;
        }
    }
};

std::unique_ptr<Object> CloneObject(const Object& source, CopyMap& map) {
    std::unique_ptr<Object> copy = source.GetType().Create();
    if (!copy) {
        return nullptr;
    }
    // Added before the fields are copied, so an owner comes ahead of its owned children in
    // `Objects()`.
    map.Add(&source, copy.get());
    CopyFields(source.GetType(), copy.get(), &source, map);
    if (const SourceSpot* spot = source.WrittenAt()) {
        copy->ReadFrom(*spot);
    }
    return copy;
}

void CopyFields(const TypeInfo& type, void* to, const void* from, CopyMap& map) {
    for (const FieldInfo* field : type.AllFields()) {
        CopyWalker::CopyValue(*field->type, field->In(to), field->In(from), map);
    }
}

void Remap(Object& object, const CopyMap& map) {
    RemapFields(object.GetType(), &object, map);
}

void RemapFields(const TypeInfo& type, void* value, const CopyMap& map) {
    for (const FieldInfo* field : type.AllFields()) {
        CopyWalker::RemapValue(*field->type, field->In(value), map);
    }
}

} // namespace Platform
