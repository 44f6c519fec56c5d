#pragma once
/// Runs a scene list or an asset when its scene starts, or once a saved game has been loaded into it, with
/// the parameter values it keeps.

#include "actions/set_parameters_base.h"

namespace Tovel {

enum class ActionListSource : int;
enum class LoadingGame : int;
class SubScene;

/// Which loads count, when players can be switched.
enum class SceneLoadCondition { All, DueToLoadingSave, DueToSwitchingPlayer };

class ActionListStarter : public SetParametersBase {
    DESCRIBED(ActionListStarter, SetParametersBase)

public:
    ActionListStarter();
    /// Runs its list now, while the game is playing.
    void RunActionList();
    /// The assets its parameter sets name, and its own asset when it runs one.
    std::vector<ActionListAsset*> GetReferencedActionListAssets() const;

    ActionListSource actionListSource;
    Platform::Ref<ActionList> actionList;
    Platform::Ref<ActionListAsset> actionListAsset;
    bool runOnStart = false;
    bool runOnLoad = false;
    SceneLoadCondition sceneLoadCondition = SceneLoadCondition::All;
    bool setParameters = false;
    bool runMultipleTimes = false;
    bool runInstantly = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStartScene();
    void OnAfterChangeScene(LoadingGame loadingGame);
    void OnAddSubScene(SubScene* subScene);
    void RunActionLists();
    /// Runs the asset once, skipped to its end when asked and it may be.
    void RunAsset(ActionListAsset& asset);
};

} // namespace Tovel
