#pragma once
/// A multicast notification. Subscribers are called in subscription order. Unsubscribing removes the last
/// entry with the same owner and operation. Changing the list while it is raised is safe: one unsubscribed
/// during a raise is still called in that raise, one added is not, and one whose owner died is skipped.
/// A plain raise allocates nothing.

#include "platform/base/life.h"

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Platform {

namespace Detail {

/// Identifies a subscription by its owner and operation, so that it can be removed again.
struct SubscriptionKey {
    const void* owner = nullptr;
    unsigned char method[16] = {};
    int token = 0;

    bool operator==(const SubscriptionKey& other) const {
        return owner == other.owner && token == other.token && std::memcmp(method, other.method, 16) == 0;
    }
};

template <class Method>
SubscriptionKey KeyOf(const void* owner, Method method) {
    static_assert(sizeof(Method) <= 16);
    SubscriptionKey key;
    key.owner = owner;
    std::memcpy(key.method, &method, sizeof(Method));
    return key;
}

template <class Owner>
LifeHandle LifeOf(const Owner* owner) {
    if constexpr (std::is_base_of_v<Living, Owner>) {
        return owner ? static_cast<const Living*>(owner)->Life() : LifeHandle{};
    } else {
        return {};
    }
}

} // namespace Detail

template <class Result, class... Args>
class EventBase {
public:
    using Callback = std::function<Result(Args...)>;

    /// Subscribes an owner's operation; the subscription ends by itself when a living owner dies.
    template <class Owner, class Method>
        requires std::is_member_function_pointer_v<Method>
    void Subscribe(Owner* owner, Method method) {
        Add(Detail::KeyOf(owner, method), Detail::LifeOf(owner),
            [owner, method](Args... args) -> Result { return (owner->*method)(args...); });
    }

    template <class Owner, class Method>
        requires std::is_member_function_pointer_v<Method>
    void Unsubscribe(Owner* owner, Method method) {
        RemoveLast(Detail::KeyOf(owner, method));
    }

    /// Subscribes a free callback; the returned token unsubscribes it.
    int Subscribe(Callback callback) {
        Detail::SubscriptionKey key;
        key.token = ++lastToken;
        Add(key, {}, std::move(callback));
        return key.token;
    }

    /// Subscribes a callback that ends with `owner`.
    int Subscribe(const Living* owner, Callback callback) {
        Detail::SubscriptionKey key;
        key.token = ++lastToken;
        Add(key, owner ? owner->Life() : LifeHandle{}, std::move(callback));
        return key.token;
    }

    void Unsubscribe(int token) {
        Detail::SubscriptionKey key;
        key.token = token;
        RemoveLast(key);
    }

    void Clear() {
        for (auto& entry : entries) {
            entry->removed = true;
        }
        Compact();
    }

    /// Live subscriptions.
    int Count() const {
        int count = 0;
        for (const auto& entry : entries) {
            count += (!entry->removed && IsLive(*entry)) ? 1 : 0;
        }
        return count;
    }

    bool Empty() const { return Count() == 0; }

protected:
    struct Entry {
        Detail::SubscriptionKey key;
        LifeHandle life;
        Callback callback;
        bool removed = false;
    };

    static bool IsLive(const Entry& entry) { return !entry.life || entry.life.Alive(); }

    void Add(Detail::SubscriptionKey key, LifeHandle life, Callback callback) {
        entries.push_back(std::make_unique<Entry>(Entry{key, life, std::move(callback)}));
    }

    void RemoveLast(const Detail::SubscriptionKey& key) {
        for (size_t i = entries.size(); i > 0; --i) {
            Entry& entry = *entries[i - 1];
            if (!entry.removed && entry.key == key) {
                entry.removed = true;
                Compact();
                return;
            }
        }
    }

    void Compact() {
        if (raising == 0) {
            std::erase_if(entries, [](const auto& entry) { return entry->removed; });
        }
    }

    /// Calls every entry present when the raise began; `each` receives the callback's result.
    template <class Each>
    void Walk(Each&& each, Args... args) {
        ++raising;
        size_t count = entries.size();
        for (size_t i = 0; i < count; ++i) {
            Entry* entry = entries[i].get();
            if (!IsLive(*entry)) {
                continue;
            }
            each(entry->callback, args...);
        }
        --raising;
        Compact();
    }

    std::vector<std::unique_ptr<Entry>> entries;
    int raising = 0;
    int lastToken = 0;
};

template <class... Args>
class Event : public EventBase<void, Args...> {
public:
    void Raise(Args... args) {
        this->Walk([](auto& callback, Args... each) { callback(each...); }, args...);
    }
    void operator()(Args... args) { Raise(args...); }
};

/// A notification whose subscribers answer: each gets the original arguments and the last answer wins.
template <class Result, class... Args>
class Slot : public EventBase<Result, Args...> {
public:
    /// The last subscriber's answer, or `fallback` when there is none.
    Result Raise(Result fallback, Args... args) {
        Result result = fallback;
        this->Walk([&result](auto& callback, Args... each) { result = callback(each...); }, args...);
        return result;
    }
};

} // namespace Platform
