#pragma once
/// The game's own actions: two drive the background-music controller, one opens the picture viewer, two
/// create an object template and hold their list until the object has done its work, and one holds a
/// passage told in stills on the still it shows. They stand
/// beside the framework's actions, and the game registers them.

#include "actions/action.h"

#include <string>
#include <vector>

namespace Platform {
class SceneObject;
}

namespace Quorrin {
class APCountUpUI;
class CutSceneManager;
} // namespace Quorrin

namespace Tovel {

/// Changes the background music to another track, fading the old one out and the new one in. The list
/// goes on at once.
class ActionCrossfadeBGM : public Action {
    DESCRIBED(ActionCrossfadeBGM, Action)

public:
    ActionCrossfadeBGM()
        : Action(ActionCategory::Custom, "Crossfade BGM", "Crossfade BGM via BGMController") {}
    static std::unique_ptr<ActionCrossfadeBGM> CreateNew(std::string bundleName, std::string assetName,
                                                         float duration, float volume);
    float Run() override;

    std::string bundleName;
    std::string assetName;
    /// Seconds of the fade-out and of the fade-in.
    float duration = 0.0f;
    float volume = 1.0f;
};

/// Fades the background music out and forgets the track. The list goes on at once.
class ActionFadeOutBGM : public Action {
    DESCRIBED(ActionFadeOutBGM, Action)

public:
    ActionFadeOutBGM() : Action(ActionCategory::Custom, "FadeOut BGM", "FadeOut BGM via BGMController") {}
    static std::unique_ptr<ActionFadeOutBGM> CreateNew(float duration);
    float Run() override;

    float duration = 0.0f;
};

/// Opens the picture viewer on a picture from an asset pack. The picture shows once it is loaded.
class ActionImageView : public Action {
    DESCRIBED(ActionImageView, Action)

public:
    static constexpr const char* imageViewMenuName = "ImageView";

    ActionImageView()
        : Action(ActionCategory::Custom, "Show Image View",
                 "Show Image View Menu And Load Texture From AssetBundle.") {}
    static std::unique_ptr<ActionImageView> CreateNew(std::string assetBundleName, std::string assetName,
                                                      float sizeScale);
    /// A String parameter with `parameterID` names both the pack and the picture; a Float one the size.
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    /// What the next run shows, once the parameters are applied.
    const std::string& RuntimeBundleName() const { return runtimeBundleName; }
    const std::string& RuntimeAssetName() const { return runtimeAssetName; }
    float RuntimeSizeScale() const { return runtimeSizeScale; }

    int parameterID = -1;
    std::string assetBundleName;
    std::string assetName;
    /// For a picture with words drawn in it: the picture for each language, by the language's index, in the
    /// same pack. A language past the list, or an empty name, shows `assetName`.
    std::vector<std::string> languageAssetNames;
    float sizeScale = 0.0f;

private:
    std::string runtimeBundleName;
    std::string runtimeAssetName;
    float runtimeSizeScale = 0.0f;
};

/// Creates the VK counter popup and holds the list until it has shown the final number, or is gone.
class ActionWaitVKCount : public Action {
    DESCRIBED(ActionWaitVKCount, Action)

public:
    ActionWaitVKCount()
        : Action(ActionCategory::Custom, "Wait VK Count",
                 "Create a VK Count Template Instance and Wait While Counting") {}
    static std::unique_ptr<ActionWaitVKCount> CreateNew(Platform::SceneObject* templateToAdd);
    /// A scene-object parameter with `parameterID` supplies the template.
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    /// Copies `newOb` into the scene, when there is one, and keeps its popup.
    void InstantiateObject(Platform::SceneObject* newOb);

    int parameterID = -1;
    Platform::Ref<Platform::SceneObject> countTemplate;
    /// The popup of the last run.
    Platform::Ref<Quorrin::APCountUpUI> instance;

private:
    Platform::Ref<Platform::SceneObject> runtimeTemplate;
};

/// Creates an object template and holds the list until the copy is gone or deactivated.
class ActionWaitTemplate : public Action {
    DESCRIBED(ActionWaitTemplate, Action)

public:
    ActionWaitTemplate()
        : Action(ActionCategory::Custom, "Wait Template",
                 "Create a Template Instance and Wait Until Destroy") {}
    static std::unique_ptr<ActionWaitTemplate> CreateNew(Platform::SceneObject* templateToAdd);
    void AssignValues(const Parameters*) override {}
    float Run() override;
    void InstantiateObject(Platform::SceneObject* newOb);

    /// Not used.
    int parameterID = -1;
    Platform::Ref<Platform::SceneObject> templateObj;
    /// The copy of the last run.
    Platform::Ref<Platform::SceneObject> instanceObj;
};

/// Holds a passage told in stills on the still it shows, for `timeToPause` seconds, or until the player
/// taps once the still and all its words have stood wholly in for `tapGuard` seconds: a tap moves the
/// words on here as it does everywhere else, and the second touch of a double tap, or a tap given as a still
/// comes in, cannot pass a still unread. The tap is used up.
class ActionWaitStill : public Action {
    DESCRIBED(ActionWaitStill, Action)

public:
    ActionWaitStill()
        : Action(ActionCategory::Custom, "Wait Still",
                 "Hold the passage on its still for a time, or until a tap once its words are in") {}
    static std::unique_ptr<ActionWaitStill> CreateNew(int constantID, float timeToPause);
    void AssignValues(const Parameters* parameters) override;
    float Run() override;
    /// A skipped passage does not wait.
    void Skip() override {}

    /// The constant ID of the object that carries the passage's manager.
    int constantID = 0;
    /// The longest the still stays, in seconds.
    float timeToPause = 0.0f;
    /// Seconds the still must have stood legible before a tap moves it on.
    float tapGuard = 0.6f;

private:
    Platform::Ref<Quorrin::CutSceneManager> runtimeManager;
    double startedAt = 0.0;
    /// When the still was first seen legible in this run; below 0 until then.
    double legibleSince = -1.0;
};

} // namespace Tovel
