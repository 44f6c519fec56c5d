#pragma once
/// Hooks for outside tools that this build does not carry: a visual state-machine tool, a facial-animation
/// tool and a first-person controller. Callers go through them so that content naming those tools still
/// loads and runs; each answers as the tool's absence requires.

#include "platform/base/math.h"
#include "platform/scene/component.h"

#include <string>

namespace Platform {
class AudioClipAsset;
class Object;
class SceneObject;
} // namespace Platform

namespace Tovel {

class Char;

/// The state-machine tool: no machine exists, so every read answers empty and every write is dropped.
class PlayMakerIntegration {
public:
    static bool IsDefinePresent() { return false; }
    static bool HasFSM(const Platform::SceneObject* object);
    static void CallEvent(Platform::SceneObject* receiver, const std::string& eventName,
                          const std::string& fsmName = {});

    static int GetInt(const std::string& name, const std::string& fsmName = {});
    static bool GetBool(const std::string& name, const std::string& fsmName = {});
    static float GetFloat(const std::string& name, const std::string& fsmName = {});
    static std::string GetString(const std::string& name, const std::string& fsmName = {});
    static Platform::Vector3 GetVector3(const std::string& name, const std::string& fsmName = {});
    static Platform::SceneObject* GetSceneObject(const std::string& name, const std::string& fsmName = {});
    static Platform::Object* GetObject(const std::string& name, const std::string& fsmName = {});

    static void SetInt(const std::string& name, int value, const std::string& fsmName = {});
    static void SetBool(const std::string& name, bool value, const std::string& fsmName = {});
    static void SetFloat(const std::string& name, float value, const std::string& fsmName = {});
    static void SetString(const std::string& name, const std::string& value, const std::string& fsmName = {});
    static void SetVector3(const std::string& name, Platform::Vector3 value, const std::string& fsmName = {});
    static void SetSceneObject(const std::string& name, Platform::SceneObject* value,
                               const std::string& fsmName = {});
    static void SetObject(const std::string& name, Platform::Object* value, const std::string& fsmName = {});
};

/// The facial-animation tool: asked to play or stop, it says that it is missing.
class FaceFXIntegration {
public:
    static bool IsDefinePresent() { return false; }
    static void Play(Char* speaker, const std::string& name, Platform::AudioClipAsset* clip);
    static void Stop(Char* speaker);
};

/// The first-person controller: a component that reports on its first frame that it cannot work.
class UltimateFPSIntegration : public Platform::Component {
    DESCRIBED(UltimateFPSIntegration, Platform::Component)

protected:
    void OnFirstFrame() override;
};

} // namespace Tovel
