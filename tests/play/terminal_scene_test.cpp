#include "core/tovel_types.h"
#include "game/game_types.h"
#include "platform/assets/resources.h"
#include "platform/render/render_service.h"
#include "platform/render/render_types.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "support/runtime_fixture.h"
#include "world/cameras/game_camera_2d.h"
#include "world/cameras/main_camera.h"
#include "world/visuals/parallax_2d.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

using namespace Tovel;

namespace {

std::string ReadSourceFile(const std::string& relative) {
    std::ifstream file(std::string(QUORRIN_SOURCE_DIR) + "/content/" + relative, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class TerminalScene : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::RegisterRenderTypes(Platform::TypeRegistry::Global());
        RegisterTovelTypes(Platform::TypeRegistry::Global());
        Quorrin::RegisterGameTypes(Platform::TypeRegistry::Global());
        for (const std::string& path :
             {"build.yaml", "scenes/launch.yaml", "scenes/terminal.yaml", "sprites/terminal_back.yaml",
              "sprites/terminal_mid.yaml", "sprites/terminal_glow.yaml", "sprites/terminal_front.yaml",
              "pictures/backgrounds/terminal_back.png", "pictures/backgrounds/terminal_mid.png",
              "pictures/backgrounds/terminal_glow.png", "pictures/backgrounds/terminal_front.png",
              "pictures/ui/fade.png"}) {
            fixture.files.WriteAtomic("content/" + path, ReadSourceFile(path));
        }
        ASSERT_TRUE(Platform::InstallContent(fixture.runtime()));
        // A phone held upright, at the game's base ratio.
        Platform::RenderService::Get().SetScreenSize({720, 1560});
        Platform::RegisterRenderKinds(*fixture.runtime().Service<Platform::AssetStore>());
        ASSERT_TRUE(fixture.runtime().Scenes().LoadScene("Terminal"));
        fixture.Step();
    }

    template <class T>
    T& Find(const std::string& name) {
        Platform::SceneObject* object = fixture.runtime().Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<T>();
    }

    Testing::RuntimeFixture fixture;
};

TEST_F(TerminalScene, TheCameraFollowsWithinThePaintingAndTheLayersSlideAtTheirDepths) {
    auto& main = Find<MainCamera>("MainCamera");
    auto& camera = Find<GameCamera2D>("TerminalCamera");
    auto& mid = Find<Parallax2D>("Mid");
    auto& front = Find<Parallax2D>("Front");
    Platform::SceneObject& walker = Platform::SceneObject::Create("Walker");
    camera.targetIsPlayer = false;
    camera.SwitchTarget(&walker.GetTransform());
    ASSERT_NE(main.GetFadeTexture(), nullptr) << "an opaque picture to fade with and paint the bars";
    main.OnInitGameEngine();
    main.SetGameCamera(&camera);

    walker.GetTransform().SetPosition({50, 0, 0});
    for (int i = 0; i < 120; ++i) {
        fixture.Step(1, 1.0 / 30.0);
        camera._Update();
        main._LateUpdate();
        mid.UpdateOffset();
        front.UpdateOffset();
    }
    // The painting is 720 / 32 = 22.5 units wide and the view 2 * 16 * 720 / 1560 of them, so the camera
    // stops where the view's right edge meets the painting's.
    float x = main.GetTransform().Position().x;
    EXPECT_NEAR(x, 11.25f - 16.0f * 720.0f / 1560.0f, 0.05f);
    EXPECT_NEAR(mid.GetTransform().Position().x, 0.25f * x, 1e-3f);
    EXPECT_NEAR(front.GetTransform().Position().x, -0.2f * x, 1e-3f);
}

} // namespace
