#pragma once
/// The base of the game's components that exist once and may live across scene loads: the music
/// controller, the push-message registration and the debug switch. Others reach the one component through
/// `Instance()` and check that it exists.

#include "platform/base/log.h"
#include "platform/scene/component.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

#include <string>
#include <string_view>

namespace Quorrin {

namespace Detail {
/// "Quorrin.BGMController": the dotted full name of a type, as the missing-instance error gives it.
template <class T>
std::string DottedTypeName() {
    std::string_view function = __PRETTY_FUNCTION__;
    size_t start = function.find("T = ") + 4;
    size_t end = function.find_first_of(";]", start);
    std::string name(function.substr(start, end - start));
    for (size_t colon = name.find("::"); colon != std::string::npos; colon = name.find("::", colon)) {
        name.replace(colon, 2, ".");
    }
    return name;
}
} // namespace Detail

template <class T>
class SingletonComponent : public Platform::Component {
public:
    using Self = SingletonComponent;
    using Super = Platform::Component;
    static void Describe(Platform::Type<SingletonComponent>&) {}
    template <class>
    friend struct Platform::TypeExtension;

    /// The cached component, else the first active one in the loaded scenes, which is then cached. Logs an
    /// error on every call that finds none.
    static T* Instance() {
        if (!instance->Get()) {
            *instance = Platform::Runtime::Current().FindComponent<T>();
        }
        if (!instance->Get()) {
            Platform::Log::Error("{} is nothing.", Detail::DottedTypeName<T>());
        }
        return instance->Get();
    }

protected:
    /// Whether the component's object survives scene loads.
    virtual bool KeepAcrossSceneLoads() const = 0;

    /// The first of a type to be created becomes the instance; a later copy (the one placed in the next
    /// scene, say) removes only itself and leaves its object alone.
    void OnCreate() override {
        if (!instance->Get()) {
            *instance = static_cast<T*>(this);
        }
        if (instance->Get() != this) {
            Platform::Destroy(this);
            return;
        }
        if (KeepAcrossSceneLoads()) {
            Platform::SceneObject* root = &Owner();
            while (root->Parent()) {
                root = root->Parent();
            }
            Platform::Runtime::Current().Scenes().KeepAcrossLoads(*root);
        }
    }

private:
    static inline Platform::PerRuntime<Platform::Ref<T>> instance;
};

} // namespace Quorrin
