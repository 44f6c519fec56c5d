#pragma once
/// A scene with the two list registries and a global variable store, and helpers that build lists.

#include "actions/action.h"
#include "actions/action_list.h"
#include "actions/action_list_asset.h"
#include "actions/action_list_asset_manager.h"
#include "actions/action_list_manager.h"
#include "core/event_manager.h"
#include "data/runtime_variables.h"
#include "platform/scene/scene_object.h"
#include "support/manager_assets.h"
#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

/// A step that counts its runs, and waits or acts as the test tells it.
class ActionProbe : public Tovel::Action {
    DESCRIBED(ActionProbe, Tovel::Action)

public:
    float Run() override;
    void Skip() override { skips++; }

    int runs = 0;
    int skips = 0;
    /// Seconds to wait on the first run; 0 finishes at once.
    float wait = 0.0f;
    std::function<void()> onRun;
};

class ActionsTest : public ::testing::Test, protected ManagerAssets {
protected:
    void SetUp() override;

    Tovel::GVar& Global(int id, Tovel::VariableType type, int value = 0);
    /// A list on a new object, filled by `fill` before it is created.
    template <class List = Tovel::Cutscene>
    List& MakeList(const std::string& name, std::function<void(List&)> fill);
    template <class T>
    static T& Add(Tovel::ActionList& list, std::function<void(T&)> configure = {});
    template <class T>
    static T& Add(Tovel::ActionListAsset& asset, std::function<void(T&)> configure = {});
    Tovel::ActionListAsset& MakeAsset(const std::string& name);
    /// Steps whole frames of `seconds`.
    void Step(int frames = 1, double seconds = 1.0 / 60.0) { fixture.Step(frames, seconds); }

    RuntimeFixture fixture;
    Tovel::ActionListManager* manager = nullptr;
    Tovel::ActionListAssetManager* assets = nullptr;
    Tovel::RuntimeVariables* variables = nullptr;
    std::vector<std::unique_ptr<Tovel::ActionListAsset>> ownedAssets;
    /// Names of the lists whose end was announced, in order.
    std::vector<std::string> ended;
};

template <class List>
List& ActionsTest::MakeList(const std::string& name, std::function<void(List&)> fill) {
    Platform::SceneObject& object = Platform::SceneObject::Create(name);
    List& list = object.AddComponent<List>();
    fill(list);
    list.Initialise();
    return list;
}

template <class T>
T& ActionsTest::Add(Tovel::ActionList& list, std::function<void(T&)> configure) {
    auto action = std::make_unique<T>();
    T& result = *action;
    if (configure) {
        configure(result);
    }
    list.actions.push_back(std::move(action));
    return result;
}

template <class T>
T& ActionsTest::Add(Tovel::ActionListAsset& asset, std::function<void(T&)> configure) {
    auto action = std::make_unique<T>();
    T& result = *action;
    if (configure) {
        configure(result);
    }
    asset.actions.push_back(std::move(action));
    return result;
}

} // namespace Testing
