#pragma once
/// `Object` is anything with one owner that others refer to by `Ref`: scene objects, components, assets,
/// actions, menus. `Ref<T>` is a weak handle that reads as empty once its object is destroyed, and works
/// with a forward-declared `T`.

#include "platform/base/life.h"

#include <stdexcept>
#include <string>
#include <type_traits>

namespace Platform {

class TypeInfo;
struct SourceSpot;
template <class T>
class Type;
template <class T>
struct TypeExtension;

/// Declares a described class: its base, its type description and `GetType`. Put it first in the class.
#define DESCRIBED(Class, Base)                                                                               \
public:                                                                                                      \
    using Self = Class;                                                                                      \
    using Super = Base;                                                                                      \
    static void Describe(::Platform::Type<Class>& type);                                                     \
    const ::Platform::TypeInfo& GetType() const override;                                                    \
    template <class>                                                                                         \
    friend struct ::Platform::TypeExtension;                                                                 \
                                                                                                             \
private:

/// Defines `GetType` for a described class; put it beside the class's `Describe`.
#define DEFINE_TYPE(Class)                                                                                   \
    const ::Platform::TypeInfo& Class::GetType() const {                                                     \
        return ::Platform::TypeOf<Class>();                                                                  \
    }

class Object : public Living {
public:
    using Self = Object;
    static void Describe(Type<Object>& type);
    virtual const TypeInfo& GetType() const;

    Object();
    virtual ~Object();

    /// True once destroyed; the memory may still be there until the frame ends.
    bool IsDestroyed() const { return !IsAlive(); }
    /// A number unique among living objects.
    int GetInstanceID() const { return static_cast<int>(Life().index); }
    /// Whether this object's type is `type` or derives from it.
    bool IsA(const TypeInfo& type) const;
    template <class T>
    bool IsA() const;
    std::string TypeName() const;
    /// Told, once its fields are read, where content described this object; most objects forget it.
    virtual void ReadFrom(const SourceSpot& spot) { static_cast<void>(spot); }
    /// Where content described this object, if it keeps that; a copy is told the same place.
    virtual const SourceSpot* WrittenAt() const { return nullptr; }

    std::string name;

protected:
    friend class Lifecycle;
    /// Marks the object dead for every `Ref` at once; the owner releases the memory later.
    void MarkDestroyed() { EndLife(); }
};

/// Thrown when an empty `Ref` is used. The frame loop logs it with the component's name and goes on.
class EmptyReference : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

[[noreturn]] void ThrowEmptyReference();

/// A weak handle to an object of type `T`. Holding one costs nothing; using an empty one throws.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : pointer(object) {
        if (object) {
            life = static_cast<const Living*>(object)->Life();
        }
    }
    Ref(T& object) : Ref(&object) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    /// The object, or null once it is destroyed.
    T* Get() const { return life.Alive() ? pointer : nullptr; }
    T* operator->() const { return &operator*(); }
    T& operator*() const {
        T* object = Get();
        if (!object) {
            ThrowEmptyReference();
        }
        return *object;
    }
    explicit operator bool() const { return Get() != nullptr; }
    bool Empty() const { return Get() == nullptr; }
    void Reset() {
        pointer = nullptr;
        life = {};
    }
    /// The handle this was given, alive or not.
    LifeHandle Handle() const { return life; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* pointer = nullptr;
    LifeHandle life;
};

/// The object that a handle names, as `T`, or null if it is dead or of another type.
template <class T>
T* Cast(Object* object);

} // namespace Platform
