#pragma once
/// Gives a scene object a fixed identity that stays the same from run to run, so that save records can
/// name objects by number. 0 means no identity. It is also the base of every remember component.

#include "platform/scene/component.h"

#include <optional>
#include <string>
#include <vector>

namespace Platform {
class Scene;
}

namespace Tovel {

enum class AutoManual : int { Automatic, Manual };

class ConstantID : public Platform::Component {
    DESCRIBED(ConstantID, Platform::Component)

public:
    int constantID = 0;
    bool retainInTemplate = false;
    AutoManual autoManual = AutoManual::Automatic;

    virtual std::string SaveData() { return {}; }
    virtual void LoadData(const std::string& stringData) { (void)stringData; }

    /// The live identity with that ID, preferring the main or persistent scene; none for 0.
    static ConstantID* GetComponent(int constantIDValue);
    static ConstantID* GetComponent(int constantIDValue, const Platform::Scene* scene,
                                    bool sceneOnlyPrioritises);
    template <class T>
    static T* GetComponent(int constantIDValue);
    template <class T>
    static T* GetComponent(int constantIDValue, const Platform::Scene* scene, bool sceneOnlyPrioritises);

    /// Elements joined by "|", texts escaped for saving.
    static std::string ArrayToString(const std::vector<int>& list);
    static std::string ArrayToString(const std::vector<float>& list);
    static std::string ArrayToString(const std::vector<bool>& list);
    static std::string ArrayToString(const std::vector<std::string>& list);
    /// None for an empty text, or when any piece does not parse.
    static std::optional<std::vector<int>> StringToIntArray(const std::string& text);
    static std::optional<std::vector<float>> StringToFloatArray(const std::string& text);
    static std::optional<std::vector<bool>> StringToBoolArray(const std::string& text);
    static std::optional<std::vector<std::string>> StringToStringArray(const std::string& text);

    static bool GameIsPlaying() { return true; }

protected:
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// The component of that type on the identity's object, or null.
    static Platform::Component* OnObject(ConstantID* constantID, const Platform::TypeInfo& type);
    static ConstantID* Find(int constantIDValue, const Platform::TypeInfo* carrying);
    static ConstantID* Find(int constantIDValue, const Platform::Scene* scene, bool sceneOnlyPrioritises,
                            const Platform::TypeInfo* carrying);
};

template <class T>
T* ConstantID::GetComponent(int constantIDValue) {
    const Platform::TypeInfo& type = Platform::TypeOf<T>();
    return static_cast<T*>(OnObject(Find(constantIDValue, &type), type));
}

template <class T>
T* ConstantID::GetComponent(int constantIDValue, const Platform::Scene* scene, bool sceneOnlyPrioritises) {
    const Platform::TypeInfo& type = Platform::TypeOf<T>();
    return static_cast<T*>(OnObject(Find(constantIDValue, scene, sceneOnlyPrioritises, &type), type));
}

} // namespace Tovel
