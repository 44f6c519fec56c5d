#pragma once
/// Helpers for code that runs every frame and must allocate nothing once warm. `Scratch` lends a vector
/// for the length of a scope from a pool of the thread's own: a walk that must copy a list, because what it
/// calls may change the list, reuses the vectors of earlier frames, and nested walks each borrow their own.

#include <cstddef>
#include <utility>
#include <vector>

namespace Platform {

template <class T>
class Scratch {
public:
    Scratch() {
        std::vector<std::vector<T>>& pool = Pool();
        if (!pool.empty()) {
            items = std::move(pool.back());
            pool.pop_back();
        }
    }
    ~Scratch() {
        items.clear();
        Pool().push_back(std::move(items));
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    std::vector<T>& operator*() { return items; }
    std::vector<T>* operator->() { return &items; }

private:
    static std::vector<std::vector<T>>& Pool() {
        thread_local std::vector<std::vector<T>> pool;
        return pool;
    }

    std::vector<T> items;
};

/// Sorts a short list in place, keeping equal items in their order, without the buffer `std::stable_sort`
/// takes: for the few cameras and canvases ordered every frame.
template <class T, class Less>
void StableSortSmall(std::vector<T>& items, Less less) {
    for (size_t i = 1; i < items.size(); ++i) {
        T item = std::move(items[i]);
        size_t j = i;
        for (; j > 0 && less(item, items[j - 1]); --j) {
            items[j] = std::move(items[j - 1]);
        }
        items[j] = std::move(item);
    }
}

} // namespace Platform
