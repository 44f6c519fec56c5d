#pragma once
/// An insertion-ordered set of members that is safe to change while it is walked: members that leave or
/// die during a walk are skipped, and members that join wait for the next walk. A walk allocates nothing.

#include "platform/base/life.h"

#include <algorithm>
#include <vector>

namespace Platform {

template <class T>
class Registry {
public:
    /// Adds a member once; adding it again changes nothing.
    void Add(T* item) {
        if (!item || Contains(item)) {
            return;
        }
        entries.push_back({item, static_cast<const Living*>(item)->Life()});
    }

    void Remove(T* item) {
        if (!item) {
            return;
        }
        // A member is listed live once at most; an earlier entry at its address is one that died unseen.
        for (size_t i = head; i < entries.size(); ++i) {
            Entry& entry = entries[i];
            if (entry.item == item) {
                entry.item = nullptr;
                ++removed;
                if (entry.life.Alive()) {
                    break;
                }
            }
        }
        // Entries before `head` are all removed, so a set emptied from the front is never searched twice.
        while (head < entries.size() && entries[head].item == nullptr) {
            ++head;
        }
        // Compacting at every removal would make tearing down a large scene quadratic: the set waits until
        // half of it is gone.
        if (removed * 2 > entries.size()) {
            dirty = true;
        }
        Compact();
    }

    bool Contains(const T* item) const {
        return std::any_of(entries.begin() + static_cast<std::ptrdiff_t>(head), entries.end(),
                           [item](const Entry& entry) { return entry.item == item && entry.life.Alive(); });
    }

    template <class Function>
    void ForEach(Function&& function) {
        ++walking;
        size_t count = entries.size();
        for (size_t i = head; i < count; ++i) {
            Entry entry = entries[i];
            if (entry.item && entry.life.Alive()) {
                function(*entry.item);
            } else if (entry.item) {
                // Found dead here, so the set is compacted after the walk without a second pass to look.
                dead = true;
            }
        }
        --walking;
        Compact();
    }

    /// The first live member that satisfies the predicate, or null.
    template <class Predicate>
    T* Find(Predicate&& predicate) const {
        for (const Entry& entry : entries) {
            if (entry.item && entry.life.Alive() && predicate(*entry.item)) {
                return entry.item;
            }
        }
        return nullptr;
    }

    /// A copy of the live members, for callers that must hold them across calls that change the set.
    std::vector<T*> Members() const {
        std::vector<T*> members;
        Members(members);
        return members;
    }
    /// The same into a list the caller keeps, so that a copy made every frame allocates nothing.
    void Members(std::vector<T*>& into) const {
        into.clear();
        for (const Entry& entry : entries) {
            if (entry.item && entry.life.Alive()) {
                into.push_back(entry.item);
            }
        }
    }

    int Count() const {
        return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const Entry& entry) {
            return entry.item && entry.life.Alive();
        }));
    }

    void Clear() {
        for (Entry& entry : entries) {
            entry.item = nullptr;
        }
        dirty = true;
        Compact();
    }

private:
    struct Entry {
        T* item;
        LifeHandle life;
    };

    /// Drops removed entries, and dead ones, once a walk has met one, half the set is removed, or it is
    /// cleared. Until then every reader skips them, and a member that dies unseen stays listed.
    void Compact() {
        if (walking != 0 || !(dirty || dead)) {
            return;
        }
        std::erase_if(entries,
                      [](const Entry& entry) { return entry.item == nullptr || !entry.life.Alive(); });
        dirty = false;
        dead = false;
        head = 0;
        removed = 0;
    }

    std::vector<Entry> entries;
    /// The first entry that may be a member, and how many entries are removed but still listed.
    size_t head = 0;
    size_t removed = 0;
    int walking = 0;
    bool dirty = false;
    bool dead = false;
};

} // namespace Platform
