#pragma once
/// A scene with a main camera over a rendering camera, and helpers to add game cameras and step frames the
/// way the state handler drives them.

#include "core/tovel_screen.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/runtime_fixture.h"
#include "world/cameras/camera.h"
#include "world/cameras/main_camera.h"

#include <gtest/gtest.h>

namespace Testing {

class CameraFixture : public ::testing::Test {
protected:
    void SetUp() override {
        fixture.AddScene("Main", [](Platform::Scene&) {});
        fixture.runtime().Scenes().LoadScene("Main");
        fixture.Step();
        Tovel::TovelScreen::Set({1280.0f, 720.0f}, {0.0f, 0.0f, 1280.0f, 720.0f});
        Platform::SceneObject& object = Platform::SceneObject::Create("MainCamera");
        object.tag = "MainCamera";
        rendering = &object.AddComponent<Platform::Camera>();
        main = &object.AddComponent<Tovel::MainCamera>();
        main->OnInitGameEngine();
    }

    template <class T = Tovel::_Camera>
    T& AddCamera(const std::string& name, Platform::Vector3 position, bool orthographic = true) {
        Platform::SceneObject& object = Platform::SceneObject::Create(name);
        object.GetTransform().SetPosition(position);
        Platform::Camera& engineCamera = object.AddComponent<Platform::Camera>();
        engineCamera.orthographic = orthographic;
        T& camera = object.AddComponent<T>();
        camera.targetIsPlayer = false;
        cameras.push_back(&camera);
        return camera;
    }

    /// One frame of `seconds`: the game cameras' updates, then the main camera's step after them.
    void Frame(double seconds = 0.1) {
        fixture.Step(1, seconds);
        for (Tovel::_Camera* camera : cameras) {
            camera->_Update();
        }
        main->_LateUpdate();
    }

    Platform::Vector3 MainPosition() const { return main->GetTransform().Position(); }

    RuntimeFixture fixture;
    Platform::Camera* rendering = nullptr;
    Tovel::MainCamera* main = nullptr;
    std::vector<Tovel::_Camera*> cameras;
};

} // namespace Testing
