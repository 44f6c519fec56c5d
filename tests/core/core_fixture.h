#pragma once
/// A game of C++-built scenes, each with a full scene engine object and a main camera, on the eight
/// manager assets named by a `References` asset. Steps the runtime by hand and records the framework's
/// scene notifications in order.

#include "core/event_manager.h"
#include "support/manager_assets.h"
#include "support/runtime_fixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace Tovel::Testing {

class CoreTest : public ::testing::Test, protected ::Testing::ManagerAssets {
protected:
    using Builder = std::function<void(Platform::Scene&)>;

    CoreTest();
    ~CoreTest() override;

    /// Adds a scene to the build: the engine object, a main camera, then whatever `extra` adds.
    void AddScene(const std::string& name, Builder extra = {});
    /// Adds a scene without an engine object.
    void AddBareScene(const std::string& name, Builder builder = {});
    /// Loads a scene plainly and runs its first frame.
    void Start(const std::string& name);
    void Step(int frames = 1) { fixture.Step(frames); }
    Platform::Runtime& runtime() { return fixture.runtime(); }
    std::string ActiveScene();
    /// The scene notifications seen so far, as "Name(argument)".
    std::vector<std::string> events;

    ::Testing::RuntimeFixture fixture;

private:
    void Record();
};

/// The scene engine object, with the fifteen components of every scene.
Platform::SceneObject& AddGameEngine(Platform::Scene& scene);

} // namespace Tovel::Testing
