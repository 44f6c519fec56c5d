// Cameras, renderers, volumes and screen capture as components of a running scene, drawing real pixels
// offscreen.

#include "platform/base/files.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_service.h"
#include "platform/render/renderer.h"
#include "platform/render/screen_capture.h"
#include "platform/render/shader.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/volume.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_service.h"

#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

using namespace Platform;

namespace {

constexpr int Side = 64;
const Color Red{1, 0, 0, 1};
const Color Green{0, 1, 0, 1};
const Color Blue{0, 0, 1, 1};
const Color Black{0, 0, 0, 1};

bool Near(Color a, Color b, float tolerance = 0.02f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
           std::abs(a.b - b.b) < tolerance;
}

std::string ReadSourceFile(const std::string& relative) {
    std::ifstream file(std::string(QUORRIN_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// A shader that draws only its material's `uGreen`, whatever the sprite's texture and colour.
std::unique_ptr<ShaderAsset> GreenShader() {
    return ShaderAsset::FromSource(R"(
#ifdef VERTEX
uniform mat4 uTransform;
in vec3 aPosition;
void main() {
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
#endif
#ifdef FRAGMENT
precision mediump float;
uniform float uGreen;
out vec4 fragColor;
void main() {
    fragColor = vec4(0.0, uGreen, 0.0, 1.0);
}
#endif
)",
                                   "green");
}

/// A scene drawn to a 64 by 64 offscreen display, with the real shaders in the fixture's file system.
class SceneRender : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* shader : {"unlit.glsl", "post.glsl", "focus.glsl"}) {
            std::string path = std::string("shaders/") + shader;
            fixture.files.WriteAtomic("content/" + path, ReadSourceFile("content/" + path));
        }
        DisplaySettings settings;
        settings.size = {Side, Side};
        settings.hidden = true;
        settings.videoDriver = "offscreen";
        std::string error;
        display = Display::Open(settings, error);
        ASSERT_TRUE(display) << error;
        ASSERT_TRUE(RenderService::Get().AttachDisplay(*display));
        fixture.AddScene("Main", [](Scene&) {});
        fixture.runtime().Scenes().LoadScene("Main");
        white = TextureAsset::FromImage(Image(4, 4, Color::White()), "white");
        square = std::make_unique<Sprite>();
        square->texture = white.get();
        square->pixelsPerUnit = 4.0f;
    }

    /// A camera whose world units are the screen's pixels, looking down +z at z = 0.
    Camera& PixelCamera(const char* name, Color background, float depth = 0.0f) {
        SceneObject& object = SceneObject::Create(name);
        object.GetTransform().SetPosition({Side * 0.5f, Side * 0.5f, -10});
        auto& camera = object.AddComponent<Camera>();
        camera.orthographic = true;
        camera.orthographicSize = Side * 0.5f;
        camera.backgroundColor = background;
        camera.depth = depth;
        return camera;
    }

    /// A square of `size` pixels centred on (x, y).
    SpriteRenderer& Square(const char* name, float x, float y, float size, Color color, int order = 0) {
        SceneObject& object = SceneObject::Create(name);
        object.GetTransform().SetPosition({x, y, 0});
        object.GetTransform().SetLocalScale({size, size, 1});
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = square.get();
        renderer.color = color;
        renderer.sortingOrder = order;
        return renderer;
    }

    Color Pixel(int x, int y) { return ScreenCapture::Capture().GetPixel(x, y); }

    /// Turns on `profile`'s bloom and shows it over the whole view through a volume named `name`.
    static void ShowBloom(VolumeProfile& profile, float threshold, float intensity, float scatter,
                          const char* name = "Look") {
        profile.settings.bloom.active = true;
        profile.settings.bloom.threshold = threshold;
        profile.settings.bloom.intensity = intensity;
        profile.settings.bloom.scatter = scatter;
        SceneObject::Create(name).AddComponent<Volume>().profile = &profile;
    }

    /// The content's unlit shader, added to what lies under it.
    static std::shared_ptr<Material> AdditiveUnlit() {
        auto glow = std::make_shared<Material>(
            std::make_shared<Shader>(Shader::Compile(ReadSourceFile("content/shaders/unlit.glsl")).value()));
        glow->blend = BlendMode::Additive;
        return glow;
    }

    /// An 8 by 8 picture, clear but for white over texels `x0` to `x1` and `y0` to `y1` (the ends excluded).
    static std::unique_ptr<TextureAsset> WhiteBlock(int x0, int x1, int y0, int y1) {
        Image picture(8, 8, Color::Clear());
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                picture.SetPixel(x, y, Color::White());
            }
        }
        return TextureAsset::FromImage(std::move(picture), "block");
    }

    // Before the runtime, so that it outlives the renderer.
    std::optional<Display> display;
    Testing::RuntimeFixture fixture;
    std::unique_ptr<TextureAsset> white;
    std::unique_ptr<Sprite> square;
};

} // namespace

TEST_F(SceneRender, CamerasDrawInDepthOrderIntoTheirViewportsOverWhatTheirMaskSees) {
    Camera& back = PixelCamera("Back", Black, 0.0f);
    Camera& front = PixelCamera("Front", Blue, 1.0f);
    front.rect = {0.5f, 0, 0.5f, 1};
    front.cullingMask = 1 << 3;
    back.cullingMask = ~(1 << 3);
    Square("Seen by the back", 16, 32, 8, Red);
    // The front camera sees x 16..48 squeezed into the right half: x 40 lands on pixel 56.
    SpriteRenderer& onlyFront = Square("Seen by the front", 40, 32, 8, Green);
    onlyFront.Owner().layer = 3;
    // Enabled first, drawn last: depth decides.
    back.depth = 2.0f;
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(16, 32), Red)) << "the left half is the back camera's";
    EXPECT_TRUE(Near(Pixel(56, 32), Black)) << "the back camera drew last over the right half, without green";
    back.depth = -1.0f;
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(5, 5), Black));
    EXPECT_TRUE(Near(Pixel(60, 5), Blue)) << "the front camera clears only its own rectangle";
    EXPECT_TRUE(Near(Pixel(56, 32), Green)) << "the front camera's rectangle squeezes its view across";
    EXPECT_TRUE(Near(Pixel(40, 32), Blue));
    EXPECT_EQ(RenderService::Get().LastFrame().cameras, 2);
    back.SetEnabled(false);
    front.SetEnabled(false);
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(56, 32), Black)) << "with no camera the screen is black";
    EXPECT_EQ(back.WorldToScreenPoint({16, 32, 0}), Vector3(16, 32, 10)) << "a disabled camera converts";
}

TEST_F(SceneRender, APoseWrittenBeforeDrawingIsDrawnAndTheScreenReadsBetweenCamerasAndAfter) {
    Camera& first = PixelCamera("First", Black);
    Camera& second = PixelCamera("Second", Green, 1.0f);
    Square("Red", 16, 16, 8, Red);
    first.beforeDraw.Subscribe([](Camera& camera) {
        camera.GetTransform().SetPosition({Side * 0.5f + 16, Side * 0.5f, -10});
    });
    Image between;
    first.afterDraw.Subscribe([&](Camera&) { between = ScreenCapture::Capture(); });
    second.SetEnabled(false);
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(0, 16), Red))
        << "moved right by 16 before drawing, the square shows 16 further left";
    second.SetEnabled(true);
    Image midFrame;
    fixture.runtime().AddSystem(FramePhase::Animation, [&] { midFrame = ScreenCapture::Capture(); });
    fixture.Step();
    EXPECT_TRUE(Near(between.GetPixel(0, 16), Red)) << "between cameras: the first camera's picture";
    EXPECT_TRUE(Near(midFrame.GetPixel(0, 16), Red)) << "mid-frame: the last finished frame";
    EXPECT_TRUE(Near(Pixel(0, 16), Green)) << "after the frame: the second camera covered it";
    second.clearFlags = CameraClear::DepthOnly;
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(0, 16), Red)) << "a depth-only camera draws over what is there";
    EXPECT_TRUE(Near(Pixel(16, 16), Red)) << "the second camera, unmoved, draws the square where it stands";
    EXPECT_TRUE(Near(Pixel(40, 40), Black));
}

TEST_F(SceneRender, SortingGroupsSortTheirSpritesAsOneUnit) {
    PixelCamera("Camera", Black);
    // The group stands at order 5: its low-order sprites still cover the ungrouped one at order 1.
    SceneObject& group = SceneObject::Create("Group");
    auto& sorting = group.AddComponent<SortingGroup>();
    sorting.sortingOrder = 5;
    SpriteRenderer& inside = Square("Inside", 32, 32, 16, Red, -10);
    inside.Owner().SetParent(&group);
    SpriteRenderer& above = Square("Above inside", 32, 32, 8, Blue, -9);
    above.Owner().SetParent(&group);
    Square("Outside", 32, 32, 24, Green, 1);
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(32, 32), Blue)) << "inside the group its own orders decide";
    EXPECT_TRUE(Near(Pixel(26, 32), Red)) << "the group's order beats the outside sprite's";
    EXPECT_TRUE(Near(Pixel(21, 32), Green));
    sorting.SetEnabled(false);
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(26, 32), Green)) << "without the group the sprites' own orders count";

    RenderService::Get().SetSortingLayers({"Back", "Default", "Front"});
    inside.sortingLayerName = "Front";
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(26, 32), Red)) << "a later sorting layer beats any order";
    inside.sortingLayerName = "Nowhere";
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(26, 32), Green)) << "an unknown layer sorts as Default";
}

TEST_F(SceneRender, FramesHiddenByAClearTintCostNoDrawCallUnlessAMaterialIsGiven) {
    PixelCamera("Camera", Black);
    // An animation's frames, each a picture of its own, one shown by its tint and the rest clear.
    auto other = TextureAsset::FromImage(Image(4, 4, Color::White()), "other");
    Sprite frame;
    frame.texture = other.get();
    frame.pixelsPerUnit = 4.0f;
    Square("Shown", 32, 32, 8, Green);
    for (const char* name : {"Hidden", "Hidden too"}) {
        Square(name, 32, 32, 8, {1, 0, 0, 0}, 1).sprite = &frame;
    }
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(32, 32), Green));
    EXPECT_EQ(RenderService::Get().LastFrame().drawCalls, 1);
    EXPECT_EQ(RenderService::Get().LastFrame().sprites, 1);

    // A material's shader may not read the tint, so a clear sprite under one is drawn as given.
    auto shader =
        std::make_shared<Shader>(Shader::Compile(ReadSourceFile("content/shaders/unlit.glsl")).value());
    Square("Under a material", 32, 32, 8, {1, 0, 0, 0}, 2)
        .SetSharedMaterial(std::make_shared<Material>(shader));
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(32, 32), Green)) << "this shader does read it";
    EXPECT_EQ(RenderService::Get().LastFrame().drawCalls, 2);
}

TEST_F(SceneRender, OpaqueMeshesHideWhatIsBehindThemWhateverTheirOrderAndSpritesNeedNoDepth) {
    PixelCamera("Camera", Black);
    Square("Sprite", 56, 8, 8, Blue);
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(56, 8), Blue));
    auto shader =
        std::make_shared<Shader>(Shader::Compile(ReadSourceFile("content/shaders/unlit.glsl")).value());
    auto square = std::make_shared<Mesh>();
    square->SetVertices({{0, 0, 0}, {32, 0, 0}, {32, 32, 0}, {0, 32, 0}});
    square->SetTriangles({0, 2, 1, 0, 3, 2});
    // The near square is made, and so drawn, first.
    for (auto [name, at, color] :
         {std::tuple{"Near", Vector3(0, 0, 1), Green}, {"Far", Vector3(16, 16, 5), Red}}) {
        SceneObject& object = SceneObject::Create(name);
        object.GetTransform().SetPosition(at);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetMesh(square);
        auto material = std::make_shared<Material>(shader);
        material->blend = BlendMode::Opaque;
        material->SetColor("uColor", color);
        renderer.SetSharedMaterial(material);
    }
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(20, 20), Green));
    EXPECT_TRUE(Near(Pixel(40, 40), Red));
    EXPECT_TRUE(Near(Pixel(56, 8), Blue));
}

TEST_F(SceneRender, MaterialsAreSharedUntilARendererAsksForItsOwnCopy) {
    PixelCamera("Camera", Black);
    auto shader =
        std::make_shared<Shader>(Shader::Compile(ReadSourceFile("content/shaders/unlit.glsl")).value());
    auto material = std::make_shared<Material>(shader);
    SpriteRenderer& left = Square("Left", 16, 32, 8, Color::White());
    SpriteRenderer& right = Square("Right", 48, 32, 8, Color::White());
    left.SetSharedMaterial(material);
    right.SetSharedMaterial(material);
    material->SetColor("uColor", Red);
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(16, 32), Red));
    EXPECT_TRUE(Near(Pixel(48, 32), Red));
    right.GetMaterial()->SetColor("uColor", Green);
    EXPECT_EQ(right.GetMaterial(), right.GetMaterial()) << "copied once";
    EXPECT_NE(right.SharedMaterial(), material.get());
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(16, 32), Red)) << "the shared material is untouched";
    EXPECT_TRUE(Near(Pixel(48, 32), Green));
}

TEST_F(SceneRender, AContentMaterialGetsItsShaderWhenDrawnAndCopiesKeepIt) {
    PixelCamera("Camera", Black);
    auto shader = ShaderAsset::FromSource(ReadSourceFile("content/shaders/unlit.glsl"), "unlit");
    MaterialAsset tinted;
    tinted.shader = shader.get();
    tinted.colors = {{"uColor", Blue}};
    SpriteRenderer& left = Square("Left", 16, 32, 8, Color::White());
    SpriteRenderer& right = Square("Right", 48, 32, 8, Color::White());
    left.materials = {&tinted};
    right.materials = {&tinted};
    EXPECT_EQ(left.SharedMaterial(), right.SharedMaterial());
    // Copied before anything drew, so before the shader was compiled: the copy is completed when drawn.
    right.GetMaterial()->SetColor("uColor", Red);
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(16, 32), Blue));
    EXPECT_TRUE(Near(Pixel(48, 32), Red));
}

TEST_F(SceneRender, ACopyOfAContentMaterialSetInCodeDrawsWithTheContentShader) {
    PixelCamera("Camera", Black);
    auto shader = GreenShader();
    MaterialAsset effect;
    effect.shader = shader.get();
    effect.floats = {{"uGreen", 0.5f}};
    SpriteRenderer& sprite = Square("Sprite", 16, 32, 8, Color::White());
    SpriteRenderer& other = Square("Other", 48, 32, 8, Color::White());
    other.materials = {&effect};
    // A copy of its own, made before anything drew and so before the shader was compiled.
    auto copy = std::make_shared<Material>(*effect.Shared());
    copy->SetFloat("uGreen", 1.0f);
    sprite.SetSharedMaterial(copy);
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(16, 32), Green)) << "the copy draws with the effect's shader";
    EXPECT_TRUE(Near(Pixel(48, 32), Color(0, 0.5f, 0, 1))) << "the shared one keeps its own values";
    EXPECT_EQ(copy->GetShader(), shader->Program());
}

TEST_F(SceneRender, AFloatHeldToStepsRedrawsOnlyWhenItCrossesOne) {
    PixelCamera("Camera", Black);
    auto shader = GreenShader();
    MaterialAsset effect;
    effect.shader = shader.get();
    effect.floats = {{"uGreen", 0.3f, 0.25f}};
    SpriteRenderer& sprite = Square("Sprite", 16, 32, 8, Color::White());
    sprite.materials = {&effect};
    Material& material = *effect.Shared();
    EXPECT_FLOAT_EQ(material.GetFloat("uGreen"), 0.25f) << "the content's value, to its nearest step";
    RenderService& service = RenderService::Get();
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(16, 32), Color(0, 0.25f, 0, 1)));
    // An animation that moves the value within a step leaves the picture as it is.
    for (float green : {0.26f, 0.3f, 0.37f}) {
        material.SetFloat("uGreen", green);
        fixture.Step();
        EXPECT_FALSE(service.LastFrame().drawn) << green;
    }
    material.SetFloat("uGreen", 0.38f);
    fixture.Step();
    EXPECT_TRUE(service.LastFrame().drawn);
    EXPECT_TRUE(Near(Pixel(16, 32), Color(0, 0.5f, 0, 1)));
    // Without a step it takes every value again.
    material.SetFloatStep("uGreen", 0.0f);
    material.SetFloat("uGreen", 0.4f);
    fixture.Step();
    EXPECT_TRUE(service.LastFrame().drawn);
    EXPECT_FLOAT_EQ(material.GetFloat("uGreen"), 0.4f);
}

TEST_F(SceneRender, VolumesBlendByWeightAndCountOnlyWhileActive) {
    PixelCamera("Camera", Color{0.5f, 0.5f, 0.5f, 1});
    VolumeProfile greenOnly;
    greenOnly.settings.colorAdjustments.active = true;
    greenOnly.settings.colorAdjustments.colorFilter = {0, 1, 0, 1};
    VolumeProfile dark;
    dark.settings.colorAdjustments.active = true;
    dark.settings.colorAdjustments.postExposure = -1.0f;
    SceneObject& object = SceneObject::Create("Volumes");
    auto& filter = object.AddComponent<Volume>();
    filter.profile = &greenOnly;
    filter.weight = 0.5f;
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(10, 10), Color(0.25f, 0.5f, 0.25f))) << "half way to the green filter";

    auto& darker = object.AddComponent<Volume>();
    darker.profile = &dark;
    darker.priority = 1.0f;
    PostProcessSettings blended = RenderService::Get().BlendedPostProcess();
    EXPECT_FLOAT_EQ(blended.colorAdjustments.postExposure, -1.0f);
    EXPECT_FLOAT_EQ(blended.colorAdjustments.colorFilter.r, 1.0f)
        << "the later profile sets the whole effect";
    EXPECT_FALSE(blended.vignette.active);
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(10, 10), Color(0.25f, 0.25f, 0.25f), 0.03f));
    darker.weight = 0.0f;
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(10, 10), Color(0.25f, 0.5f, 0.25f))) << "a weight of 0 counts for nothing";

    EXPECT_EQ(RenderService::Get().LastFrame().drawCalls, 1) << "the pass over the screen; no sprites";

    filter.SetEnabled(false);
    darker.SetEnabled(false);
    EXPECT_FALSE(RenderService::Get().BlendedPostProcess().Any());
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(10, 10), Color(0.5f, 0.5f, 0.5f)));
    EXPECT_EQ(RenderService::Get().LastFrame().drawCalls, 0) << "no volume, no pass";

    VolumeProfile edges;
    edges.settings.vignette.active = true;
    edges.settings.vignette.intensity = 0.5f;
    edges.settings.vignette.smoothness = 0.1f;
    object.AddComponent<Volume>().profile = &edges;
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(32, 32), Color(0.5f, 0.5f, 0.5f))) << "the middle is untouched";
    EXPECT_LT(Pixel(1, 1).r, 0.3f) << "the corners darken";
}

TEST_F(SceneRender, AHueShiftTurnsColoursAboutTheGreyAxisAndAnotherSetOfEffectsDrawsAsWell) {
    PixelCamera("Camera", Red);
    VolumeProfile turn;
    turn.settings.colorAdjustments.active = true;
    turn.settings.colorAdjustments.hueShift = 120.0f;
    SceneObject::Create("Turn").AddComponent<Volume>().profile = &turn;
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(32, 32), Green)) << "a third of a turn takes red to green";

    turn.settings.colorAdjustments.hueShift = 0.0f;
    turn.settings.colorAdjustments.postExposure = -1.0f;
    turn.settings.vignette.active = true;
    turn.settings.vignette.intensity = 0.5f;
    turn.settings.vignette.smoothness = 0.1f;
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(32, 32), Color(0.5f, 0, 0))) << "no turn, and a stop less light halves the red";
    EXPECT_LT(Pixel(1, 1).r, 0.3f) << "the vignette, now on, darkens the corners";
}

TEST_F(SceneRender, AVignetteShadesEachPixelByItsDistanceFromItsCentreDrawnWholeOrInPart) {
    // Away from its centre the pass shades; nearer it draws without working the shade out. Either way each
    // pixel comes out as the vignette's curve gives it, an edge nearly hard showing any pixel left unshaded.
    PixelCamera("Camera", Color(0.6f, 0.5f, 0.4f, 1));
    SpriteRenderer& mover = Square("Mover", 20, 40, 6, Color(0.2f, 0.9f, 0.3f, 1));
    fixture.Step();
    Image plain = ScreenCapture::Capture();
    VolumeProfile look;
    Vignette& vignette = look.settings.vignette;
    vignette = {.active = true,
                .color = {0.1f, 0.2f, 0.9f, 1},
                .center = {0.45f, 0.56f},
                .intensity = 0.4f,
                .smoothness = 0.02f};
    SceneObject::Create("Look").AddComponent<Volume>().profile = &look;
    fixture.Step();
    Image shaded = ScreenCapture::Capture();
    auto part = [](Color colour, int channel) {
        return channel == 0 ? colour.r : channel == 1 ? colour.g : colour.b;
    };
    float inner = 1.0f - vignette.intensity;
    int calm = 0;
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            float u = (static_cast<float>(x) + 0.5f) / Side - vignette.center.x;
            float v = (static_cast<float>(y) + 0.5f) / Side - vignette.center.y;
            float d = std::sqrt(u * u + v * v) * 1.41421f;
            // Pixels on the steep edge itself shade by how the pass rounds their distance.
            float t = std::clamp((d - inner) / vignette.smoothness, 0.0f, 1.0f);
            if (d > inner - 0.002f && d < inner + vignette.smoothness + 0.002f) {
                continue;
            }
            float shade = t * t * (3.0f - 2.0f * t) * vignette.intensity;
            calm += shade == 0.0f ? 1 : 0;
            for (int channel = 0; channel < 3; ++channel) {
                float under = part(plain.GetPixel(x, y), channel);
                float expected = under + (part(vignette.color, channel) - under) * shade;
                EXPECT_NEAR(part(shaded.GetPixel(x, y), channel), expected, 1.5f / 255.0f)
                    << "at " << x << ", " << y;
            }
        }
    }
    EXPECT_GT(calm, Side * Side / 4);
    EXPECT_LT(calm, Side * Side * 3 / 4);

    // The mover crosses the vignette's inner edge: its old and new places are drawn again, in part.
    for (float x : {30.0f, 50.0f}) {
        mover.GetTransform().SetPosition({x, 46, 0});
        fixture.Step();
        EXPECT_TRUE(RenderService::Get().LastFrame().drawn);
        Image partly = ScreenCapture::Capture();
        RenderService::Get().RedrawNextFrame();
        fixture.Step();
        EXPECT_TRUE(std::ranges::equal(ScreenCapture::Capture().Pixels(), partly.Pixels()));
    }
}

TEST_F(SceneRender, ThePostAreaAloneIsShadedWithItsVignetteMeasuredOverItWhole) {
    // A painting narrower than the screen, with black on either side: a washed-out mood and its vignette
    // belong to the painting, and the black beside it stays black.
    Camera& camera = PixelCamera("Camera", Black);
    camera.Owner().tag = "MainCamera";
    camera.postArea = {16, 0, 32, Side};
    Square("Painting", 32, 32, 32, Color(0.5f, 0.5f, 0.5f, 1));
    // Taller than the screen, so that it covers the painting's rows from top to bottom.
    Square("Below", 32, 0, 32, Color(0.5f, 0.5f, 0.5f, 1));
    Square("Above", 32, 64, 32, Color(0.5f, 0.5f, 0.5f, 1));
    SpriteRenderer& mover = Square("Mover", 20, 40, 4, Color(0.2f, 0.9f, 0.3f, 1), 1);
    VolumeProfile fog;
    fog.settings.colorAdjustments = {.active = true, .contrast = -50.0f};
    fog.settings.vignette = {
        .active = true, .color = {0.9f, 0.9f, 1.0f, 1}, .intensity = 0.4f, .smoothness = 0.1f};
    SceneObject::Create("Fog").AddComponent<Volume>().profile = &fog;
    fixture.Step();
    for (auto [x, y] : {std::pair{0, 0}, {15, 32}, {48, 32}, {63, 63}}) {
        EXPECT_TRUE(Near(Pixel(x, y), Black, 0.5f / 255.0f)) << "beside the painting at " << x << ", " << y;
    }
    EXPECT_TRUE(Near(Pixel(32, 32), Color(0.5f, 0.5f, 0.5f))) << "a middle grey keeps under any contrast";
    EXPECT_GT(Pixel(17, 1).r, 0.6f) << "the painting's own corner takes the vignette's pale edge";
    EXPECT_GT(Pixel(46, 62).r, 0.6f);
    EXPECT_TRUE(Near(Pixel(17, 32), Pixel(46, 32), 1.5f / 255.0f)) << "measured about the painting's middle";

    // Drawn in part as the mover crosses the painting's edge, the frame is the one drawn whole.
    for (float x : {30.0f, 14.0f}) {
        mover.GetTransform().SetPosition({x, 40, 0});
        fixture.Step();
        EXPECT_TRUE(RenderService::Get().LastFrame().drawn);
        Image partly = ScreenCapture::Capture();
        RenderService::Get().RedrawNextFrame();
        fixture.Step();
        EXPECT_TRUE(std::ranges::equal(ScreenCapture::Capture().Pixels(), partly.Pixels())) << "at " << x;
    }
    EXPECT_TRUE(Near(Pixel(13, 40), Color(0.2f, 0.9f, 0.3f), 1.0f / 255.0f)) << "unshaded beside it";
    EXPECT_FALSE(Near(Pixel(17, 40), Color(0.2f, 0.9f, 0.3f), 10.0f / 255.0f)) << "and shaded over it";

    // A painting twice as tall as the screen, as a landscape window shows its middle: the vignette is still
    // the painting's, so the screen's top and foot, far from the painting's own, take none of it, drawn
    // whole or in part.
    camera.postArea = {16, -32, 32, 2 * Side};
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(32, 62), Color(0.5f, 0.5f, 0.5f), 1.5f / 255.0f)) << "the screen's top shaded";
    EXPECT_TRUE(Near(Pixel(32, 1), Color(0.5f, 0.5f, 0.5f), 1.5f / 255.0f)) << "the screen's foot shaded";
    EXPECT_GT(Pixel(17, 32).r, 0.53f) << "the painting's side keeps its vignette";
    mover.GetTransform().SetPosition({30, 40, 0});
    fixture.Step();
    Image partly = ScreenCapture::Capture();
    RenderService::Get().RedrawNextFrame();
    fixture.Step();
    EXPECT_TRUE(std::ranges::equal(ScreenCapture::Capture().Pixels(), partly.Pixels()));

    camera.postArea = {};
    fixture.Step();
    EXPECT_GT(Pixel(0, 0).r, 0.2f) << "with no area the whole screen is shaded, its black lifted";
}

TEST_F(SceneRender, AChangeBesideTheVignettesCalmMiddleLeavesWhatIsDrawnOverThePassAsItWas) {
    // A change at the screen's right edge, past the calm middle of its rows, under a strip of interface
    // drawn over the pass: the pass is drawn again there alone, and the strip beside it stays whole.
    PixelCamera("Camera", Color(0.6f, 0.5f, 0.4f, 1));
    SpriteRenderer& mover = Square("Mover", 62, 32, 2, Color(0.2f, 0.9f, 0.3f, 1));
    VolumeProfile look;
    look.settings.vignette = {.active = true, .color = {0.1f, 0.2f, 0.9f, 1}, .intensity = 0.4f};
    SceneObject::Create("Look").AddComponent<Volume>().profile = &look;
    UiService::Get().SetScreenSize({static_cast<float>(Side), static_cast<float>(Side)});
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    SceneObject& strip = SceneObject::Create("Strip");
    strip.SetParent(&canvas, false);
    auto& rect = strip.AddComponent<RectTransform>();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 0.0f};
    rect.pivot = {0.0f, 0.0f};
    rect.anchoredPosition = {0.0f, 24.0f};
    rect.sizeDelta = {0.0f, 16.0f};
    strip.AddComponent<UiImage>().color = Color(1.0f, 1.0f, 1.0f, 0.8f);
    fixture.Step();
    mover.GetTransform().SetPosition({62, 30, 0});
    fixture.Step();
    EXPECT_TRUE(RenderService::Get().LastFrame().drawn);
    Image partly = ScreenCapture::Capture();
    RenderService::Get().RedrawNextFrame();
    fixture.Step();
    Image whole = ScreenCapture::Capture();
    for (int x = 40; x < Side; ++x) {
        EXPECT_TRUE(Near(partly.GetPixel(x, 32), whole.GetPixel(x, 32), 0.5f / 255.0f))
            << "at " << x << ", 32";
    }
}

TEST_F(SceneRender, SignsAreDrawnOverThePostProcessingThatGivesThePictureUnderThemItsMood) {
    // A fog over a painting, a lamp drawn over it at a higher order than a marker's: the fog veils the
    // painting and the lamp and leaves the marker over them as it is, also drawn only where it moves.
    PixelCamera("Camera", Black);
    Square("Painting", 32, 32, 64, Red, 0);
    Square("Lamp", 48, 16, 8, Blue, 60);
    SpriteRenderer& marker = Square("Marker", 16, 16, 8, Green, 50);
    marker.alwaysInFocus = true;
    VolumeProfile fog;
    fog.settings.colorAdjustments.active = true;
    fog.settings.colorAdjustments.colorFilter = {0.5f, 0.5f, 0.5f, 1};
    fog.settings.vignette.active = true;
    fog.settings.vignette.intensity = 0.3f;
    ShowBloom(fog, 0.9f, 1.0f, 0.2f, "Fog");
    RenderService& service = RenderService::Get();
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(32, 40), Color(0.5f, 0, 0), 0.05f)) << "the painting is veiled";
    EXPECT_LT(Pixel(48, 16).b, 0.6f) << "so is the lamp drawn over it";
    EXPECT_TRUE(Near(Pixel(16, 16), Green)) << "the marker is not";

    marker.GetTransform().SetPosition({20, 40, 0});
    fixture.Step();
    EXPECT_TRUE(service.LastFrame().drawn);
    Image moved = ScreenCapture::Capture();
    EXPECT_TRUE(Near(moved.GetPixel(20, 40), Green));
    EXPECT_LT(moved.GetPixel(16, 16).g, 0.1f) << "the marker left its old place";
    service.RedrawNextFrame();
    fixture.Step();
    EXPECT_TRUE(std::ranges::equal(ScreenCapture::Capture().Pixels(), moved.Pixels()))
        << "drawing only the changed pixels gives the whole frame's picture";

    // Without a pass the marker lies over the lamp all the same.
    fog.settings = {};
    marker.GetTransform().SetPosition({48, 16, 0});
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(48, 16), Green));
}

TEST_F(SceneRender, AStillFrameIsNotDrawnAndAChangeDrawsItsPixelsAsAWholeFrameWould) {
    PixelCamera("Camera", Black);
    Square("Under", 32, 32, 64, Color(1, 0, 0, 0.5f), 0);
    SpriteRenderer& mover = Square("Mover", 16, 16, 8, Green, 1);
    Square("Over", 32, 32, 64, Color(0, 0, 1, 0.3f), 2);
    // Bloom reads around each pixel, so what it draws near a change changes too.
    VolumeProfile look;
    look.settings.vignette.active = true;
    look.settings.vignette.intensity = 0.4f;
    ShowBloom(look, 0.3f, 2.0f, 0.3f);
    RenderService& service = RenderService::Get();
    fixture.Step();
    EXPECT_TRUE(service.LastFrame().drawn);
    Image first = ScreenCapture::Capture();
    fixture.Step();
    EXPECT_FALSE(service.LastFrame().drawn) << "nothing changed";
    EXPECT_EQ(service.LastFrame().drawCalls, 3)
        << "what the frame asks for is still counted: a batch, the bloom's light gathered, a pass";
    EXPECT_TRUE(std::ranges::equal(ScreenCapture::Capture().Pixels(), first.Pixels()));

    mover.GetTransform().SetPosition({40, 44, 0});
    fixture.Step();
    EXPECT_TRUE(service.LastFrame().drawn);
    Image changed = ScreenCapture::Capture();
    EXPECT_GT(first.GetPixel(16, 16).g, 0.5f);
    EXPECT_LT(changed.GetPixel(16, 16).g, 0.1f) << "the square left its old place";
    EXPECT_GT(changed.GetPixel(40, 44).g, 0.5f);
    service.RedrawNextFrame();
    fixture.Step();
    EXPECT_TRUE(std::ranges::equal(ScreenCapture::Capture().Pixels(), changed.Pixels()))
        << "drawing only the changed pixels gives the whole frame's picture";

    // A tint is a change too, and an effect at its neutral values is no pass at all.
    mover.color = Red;
    look.settings.bloom.intensity = 0.0f;
    look.settings.vignette.intensity = 0.0f;
    fixture.Step();
    EXPECT_TRUE(service.LastFrame().drawn);
    EXPECT_EQ(service.LastFrame().drawCalls, 1) << "the batch, and no pass over the screen";
    EXPECT_TRUE(Near(Pixel(40, 44), Color(0.7f, 0, 0.3f)));

    // Depth of field blurs the mover, 4 behind the focus, inside its own quad: a clear rim shows it.
    auto picture = WhiteBlock(2, 6, 2, 6);
    Sprite rimmed;
    rimmed.texture = picture.get();
    rimmed.pixelsPerUnit = 8.0f;
    mover.sprite = &rimmed;
    mover.color = Green;
    mover.GetTransform().SetLocalScale({12, 12, 1});
    mover.GetTransform().SetPosition({40, 42, 4});
    look.settings.depthOfField = {
        .active = true, .focusDistance = 10.0f, .focusRange = 4.0f, .maxBlur = 3.0f};
    fixture.Step();
    EXPECT_EQ(service.LastFrame().drawCalls, 3)
        << "three batches, and still no pass: the blur is drawn with them";
    fixture.Step();
    EXPECT_FALSE(service.LastFrame().drawn) << "a still blurred frame is not drawn again";
    mover.GetTransform().SetPosition({20, 22, 4});
    fixture.Step();
    Image blurred = ScreenCapture::Capture();
    EXPECT_LT(blurred.GetPixel(40, 42).g, 0.1f);
    EXPECT_GT(blurred.GetPixel(20, 22).g, 0.5f);
    EXPECT_GT(blurred.GetPixel(24, 22).g, 0.05f) << "the blur reaches past where the sharp square ends";
    EXPECT_LT(blurred.GetPixel(24, 22).g, 0.5f);
    service.RedrawNextFrame();
    fixture.Step();
    EXPECT_TRUE(std::ranges::equal(ScreenCapture::Capture().Pixels(), blurred.Pixels()))
        << "drawing only the changed pixels of a blurred sprite gives the whole frame's picture";
}

TEST_F(SceneRender, ManyChangesApartDrawAsAWholeFrameWouldWhetherTheyAreJoinedOrTheEffectJoinsThem) {
    PixelCamera("Camera", Black);
    Square("Under", 32, 32, 64, Color(1, 0, 0, 0.5f), 0);
    // Eight blended squares a few pixels apart in two rows: more areas than are drawn apart, and close
    // enough that the bloom's reach around each overlaps its neighbours'.
    std::vector<SpriteRenderer*> movers;
    for (int i = 0; i < 8; ++i) {
        float x = 6.0f + 7.0f * static_cast<float>(i % 4) + (i < 4 ? 0.0f : 30.0f);
        movers.push_back(&Square("Mover", x, i < 4 ? 12.0f : 48.0f, 3, Color(0, 1, 0.5f, 0.6f), 1));
    }
    VolumeProfile look;
    ShowBloom(look, 0.3f, 1.5f, 0.2f);
    RenderService& service = RenderService::Get();
    fixture.Step();
    for (SpriteRenderer* mover : movers) {
        Vector3 at = mover->GetTransform().Position();
        mover->GetTransform().SetPosition({at.x, at.y + 1.0f, 0});
    }
    fixture.Step();
    EXPECT_TRUE(service.LastFrame().drawn);
    Image changed = ScreenCapture::Capture();
    service.RedrawNextFrame();
    fixture.Step();
    EXPECT_TRUE(std::ranges::equal(ScreenCapture::Capture().Pixels(), changed.Pixels()));
}

TEST_F(SceneRender, BloomSpillsBrightLightIntoItsSurroundings) {
    PixelCamera("Camera", Black);
    Square("Lamp", 32, 32, 8, Color::White());
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(38, 32), Black));
    VolumeProfile glow;
    ShowBloom(glow, 0.5f, 4.0f, 0.2f, "Glow");
    fixture.Step();
    EXPECT_GT(Pixel(38, 32).r, 0.05f) << "light beside the lamp";
    EXPECT_TRUE(Near(Pixel(60, 60), Black)) << "but not far from it";
}

TEST_F(SceneRender, BloomLightsEachPixelAsGatheringItAtThatPixelWould) {
    // The light is gathered on a picture of half the screen's size; set beside the light gathered at each
    // pixel from the picture under it, 17 samples between pixels of its brightness over the threshold,
    // the bloom differs by little anywhere, even from a lamp with hard edges and a strong bloom.
    PixelCamera("Camera", Black);
    Square("Lamp", 29, 35, 9, Color(1, 0.9f, 0.6f, 1));
    Square("Pane", 46, 18, 5, Color(0.95f, 0.95f, 1, 1));
    Square("Dim", 14, 14, 12, Color(0.4f, 0.4f, 0.4f, 1));
    fixture.Step();
    Image plain = ScreenCapture::Capture();
    VolumeProfile look;
    Bloom& bloom = look.settings.bloom;
    bloom = {
        .active = true, .threshold = 0.5f, .intensity = 2.0f, .scatter = 0.3f, .tint = {1, 0.9f, 0.8f, 1}};
    SceneObject::Create("Look").AddComponent<Volume>().profile = &look;
    fixture.Step();
    Image bloomed = ScreenCapture::Capture();

    auto part = [](Color colour, int channel) {
        return channel == 0 ? colour.r : channel == 1 ? colour.g : colour.b;
    };
    auto bright = [&](float x, float y, int channel) {
        // Read between pixels as the screen's picture filters, its edges held.
        float fx = std::clamp(x - 0.5f, 0.0f, Side - 1.0f);
        float fy = std::clamp(y - 0.5f, 0.0f, Side - 1.0f);
        int x0 = static_cast<int>(fx);
        int y0 = static_cast<int>(fy);
        int x1 = std::min(x0 + 1, Side - 1);
        int y1 = std::min(y0 + 1, Side - 1);
        float ax = fx - static_cast<float>(x0);
        float ay = fy - static_cast<float>(y0);
        auto at = [&](int px, int py) {
            return part(plain.GetPixel(px, py), channel);
        };
        float value = (at(x0, y0) * (1 - ax) + at(x1, y0) * ax) * (1 - ay) +
                      (at(x0, y1) * (1 - ax) + at(x1, y1) * ax) * ay;
        return std::max(value - bloom.threshold, 0.0f);
    };
    float reach = 2.0f + 14.0f * bloom.scatter;
    float most = 0.0f;
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            for (int channel = 0; channel < 3; ++channel) {
                float cx = static_cast<float>(x) + 0.5f;
                float cy = static_cast<float>(y) + 0.5f;
                float light = bright(cx, cy, channel);
                for (int i = 0; i < 8; ++i) {
                    float angle = static_cast<float>(i) * 0.7853982f;
                    float dx = std::cos(angle) * reach;
                    float dy = std::sin(angle) * reach;
                    light +=
                        bright(cx + dx, cy + dy, channel) + bright(cx + dx * 0.5f, cy + dy * 0.5f, channel);
                }
                float expected = std::min(part(plain.GetPixel(x, y), channel) +
                                              light / 17.0f * bloom.intensity * part(bloom.tint, channel),
                                          1.0f);
                most = std::max(most, std::abs(part(bloomed.GetPixel(x, y), channel) - expected));
            }
        }
    }
    // Gathered between pixels, a sample may fall on the other side of a hard edge: up to two samples' light
    // of seventeen, and a level for rounding.
    float sample = (1.0f - bloom.threshold) * bloom.intensity / 17.0f;
    EXPECT_LE(most, 2.0f * sample + 1.0f / 255.0f);
    EXPECT_GT(most, 0.0f);
}

TEST_F(SceneRender, DepthOfFieldBlursEachSpriteByItsDistanceFromTheFocus) {
    PixelCamera("Camera", Black);
    // Eight pixels square, one texel a pixel: the left half white, the right half clear. It stands at
    // z = 0, 10 from the camera, over x 28..36; the edge between the halves is at x 32.
    auto picture = WhiteBlock(0, 4, 0, 8);
    picture->filter = FilterMode::Point;
    Sprite half;
    half.texture = picture.get();
    half.pixelsPerUnit = 8.0f;
    SpriteRenderer& edge = Square("Edge", 32, 32, 8, Color::White());
    edge.sprite = &half;
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(31, 32), Color::White()));
    EXPECT_TRUE(Near(Pixel(32, 32), Black));

    VolumeProfile lens;
    DepthOfField& focus = lens.settings.depthOfField;
    focus.active = true;
    focus.focusDistance = 20.0f;
    focus.focusRange = 5.0f;
    focus.maxBlur = 4.0f;
    SceneObject::Create("Lens").AddComponent<Volume>().profile = &lens;
    RenderService& service = RenderService::Get();
    fixture.Step();
    // Ten from a focus at 20, past its range: the full 4 pixels. The shader averages 17 samples, the
    // centre and eight on rings of 4 and 2 pixels; a sample is white when it lands left of x 32.
    const float sample = 1.0f / 17.0f;
    EXPECT_TRUE(Near(Pixel(31, 32), Color(11, 11, 11) * sample)) << "the last white column";
    EXPECT_TRUE(Near(Pixel(32, 32), Color(6, 6, 6) * sample)) << "the first clear one";
    EXPECT_TRUE(Near(Pixel(30, 32), Color(13, 13, 13) * sample));
    EXPECT_TRUE(Near(Pixel(27, 32), Black)) << "the blur stays inside the sprite's quad";
    EXPECT_EQ(service.LastFrame().drawCalls, 1) << "blurred as it is drawn: no pass over the screen";

    focus.focusDistance = 12.5f;
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(30, 32), Color(16, 16, 16) * sample)) << "half the range away: 2 pixels";

    focus.focusDistance = 10.0f;
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(31, 32), Color::White())) << "at the focus it is sharp";
    EXPECT_TRUE(Near(Pixel(32, 32), Black));

    focus.focusDistance = 20.0f;
    auto shader =
        std::make_shared<Shader>(Shader::Compile(ReadSourceFile("content/shaders/unlit.glsl")).value());
    edge.SetSharedMaterial(std::make_shared<Material>(shader));
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(31, 32), Color::White())) << "a material of its own draws as its shader says";
    edge.SetSharedMaterial(nullptr);
    edge.alwaysInFocus = true;
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(31, 32), Color::White())) << "a marker kept in focus is sharp";
    edge.alwaysInFocus = false;

    focus.maxBlur = 0.0f;
    EXPECT_FALSE(service.BlendedPostProcess().ChangesPicture()) << "no blur, no change";
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(31, 32), Color::White()));
    const DepthOfField noRange{.active = true, .focusRange = 0.0f};
    EXPECT_FLOAT_EQ(noRange.BlurAt(10.5f), 4.0f)
        << "with no range all that lies off the focus is blurred full";
}

TEST_F(SceneRender, SpritesSortByTheCamerasTransparencySortMode) {
    Camera& camera = PixelCamera("Camera", Black);
    camera.orthographic = false;
    camera.fieldOfView = 90.0f;
    // Red lies on the axis 20 away; green 19 along the axis but 20.6 from the camera. Where they overlap,
    // sorting along the axis puts green in front, sorting by distance red.
    SpriteRenderer& red = Square("Red", 32, 32, 16, Red);
    red.GetTransform().SetPosition({32, 32, 10});
    SpriteRenderer& green = Square("Green", 40, 32, 16, Green);
    green.GetTransform().SetPosition({40, 32, 9});
    RenderService& service = RenderService::Get();
    struct Case {
        bool orthographic;
        TransparencySortMode camera;
        TransparencySortMode project;
        Color front;
    };
    const Case cases[] = {
        {false, TransparencySortMode::Default, TransparencySortMode::Default, Red},
        {true, TransparencySortMode::Default, TransparencySortMode::Default, Green},
        {false, TransparencySortMode::Orthographic, TransparencySortMode::Default, Green},
        {true, TransparencySortMode::Perspective, TransparencySortMode::Default, Red},
        {false, TransparencySortMode::Default, TransparencySortMode::Orthographic, Green},
        {false, TransparencySortMode::Perspective, TransparencySortMode::Orthographic, Red},
    };
    for (const Case& test : cases) {
        camera.orthographic = test.orthographic;
        camera.orthographicSize = 32.0f;
        camera.transparencySortMode = test.camera;
        service.transparencySortMode = test.project;
        fixture.Step();
        // Both projections put x 36 in the overlap.
        EXPECT_TRUE(Near(Pixel(36, 32), test.front))
            << "orthographic " << test.orthographic << ", camera " << static_cast<int>(test.camera)
            << ", project " << static_cast<int>(test.project);
    }
}

TEST_F(SceneRender, ASkyClearDrawsTheCamerasSkyPictureBehindWhatItSees) {
    Camera& camera = PixelCamera("Camera", Blue);
    camera.rect = {0.5f, 0, 0.5f, 1};
    // Four texels in a checker, red at the bottom left, stretched over the camera's half of the screen,
    // so that a sky turned over or mirrored shows.
    Image sky(2, 2, Red);
    sky.SetPixel(1, 0, Green);
    sky.SetPixel(0, 1, Green);
    auto picture = TextureAsset::FromImage(std::move(sky), "sky");
    picture->filter = FilterMode::Point;
    camera.sky = picture.get();
    Square("Sun", 32, 56, 4, Color::White());
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(40, 32), Blue)) << "a solid clear ignores the sky";
    camera.clearFlags = CameraClear::Skybox;
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(36, 10), Red));
    EXPECT_TRUE(Near(Pixel(60, 10), Green));
    EXPECT_TRUE(Near(Pixel(36, 54), Green)) << "the sky's top row at the top";
    EXPECT_TRUE(Near(Pixel(60, 54), Red));
    EXPECT_TRUE(Near(Pixel(48, 56), Color::White())) << "what the camera sees draws over its sky";
    EXPECT_TRUE(Near(Pixel(10, 10), Black)) << "outside the camera's rectangle nothing is drawn";
    EXPECT_EQ(RenderService::Get().LastFrame().drawCalls, 2) << "the sky is one quad";
}

TEST_F(SceneRender, ParticlesDrawAsSpritesFacingTheCamera) {
    PixelCamera("Camera", Black);
    SceneObject& object = SceneObject::Create("Sparks");
    object.GetTransform().SetPosition({20, 40, 0});
    auto& sparks = object.AddComponent<ParticleSystem>();
    sparks.Stop(ParticleStop::StopEmittingAndClear);
    sparks.startSpeed = 0.0f;
    sparks.startSize = 6.0f;
    sparks.startColor = Green;
    sparks.endAlpha = 1.0f;
    sparks.Emit(1);
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(20, 40), Green));
    EXPECT_TRUE(Near(Pixel(17, 37), Green));
    EXPECT_TRUE(Near(Pixel(24, 40), Black));
    EXPECT_EQ(RenderService::Get().LastFrame().sprites, 1);
}

TEST_F(SceneRender, TheScreenIsWrittenAsPngAndJpeg) {
    Camera& camera = PixelCamera("Camera", Black);
    Square("Red", 16, 16, 16, Red);
    EXPECT_EQ(Camera::Main(), nullptr) << "no camera is tagged as the main one";
    camera.Owner().tag = "MainCamera";
    EXPECT_EQ(Camera::Main(), &camera);
    bool png = false;
    bool jpeg = false;
    camera.StartTask([](bool& png, bool& jpeg) -> Task<> {
        png = co_await ScreenCapture::CaptureToFile("/data/shot.png");
        jpeg = co_await ScreenCapture::CaptureToFile("/data/shot.JPG", 95);
    }(png, jpeg));
    fixture.Step(2);
    ASSERT_TRUE(png);
    ASSERT_TRUE(jpeg);
    for (const char* path : {"/data/shot.png", "/data/shot.JPG"}) {
        FileRead file = fixture.files.Read(path);
        ASSERT_TRUE(file.ok()) << path;
        std::optional<Image> image =
            Image::Decode({reinterpret_cast<const uint8_t*>(file.bytes.data()), file.bytes.size()});
        ASSERT_TRUE(image) << path;
        EXPECT_EQ(image->Size(), Vector2Int(Side, Side));
        EXPECT_TRUE(Near(image->GetPixel(16, 16), Red, 0.05f)) << path;
        EXPECT_TRUE(Near(image->GetPixel(48, 48), Black, 0.05f)) << path;
    }
    EXPECT_EQ(ScreenCapture::FormatFor("a/b.jpeg"), ImageFormat::Jpeg);
    EXPECT_EQ(ScreenCapture::FormatFor("a.b/c"), ImageFormat::Png);
}

TEST_F(SceneRender, AShiftedLensSlidesThePictureAndASkyClearFillsWithTheBackgroundColour) {
    Camera& camera = PixelCamera("Shifted", Blue);
    camera.clearFlags = CameraClear::Skybox;
    Square("Centre", 32, 32, 8, Red);
    camera.lensShift = {0.25f, 0.0f};
    fixture.Step();
    EXPECT_TRUE(Near(Pixel(16, 32), Red)) << "a quarter of the view's width to the left";
    EXPECT_TRUE(Near(Pixel(32, 32), Blue)) << "with no sky picture named the background colour shows";
    EXPECT_NEAR(camera.WorldToScreenPoint({32, 32, 0}).x, 16.0f, 1e-3f) << "conversions see the shift too";
    camera.orthographic = false;
    camera.fieldOfView = 90.0f;
    EXPECT_NEAR(camera.WorldToViewportPoint({32, 32, 0}).x, 0.25f, 1e-4f);
}

TEST_F(SceneRender, APhysicalCameraTakesItsFieldOfViewFromItsLensAndSensor) {
    Camera& camera = PixelCamera("Lens", Blue);
    camera.orthographic = false;
    camera.fieldOfView = 30.0f;
    camera.sensorSize = {36.0f, 24.0f};
    camera.focalLength = 12.0f;
    EXPECT_FLOAT_EQ(camera.EffectiveFieldOfView(), 30.0f) << "only a physical camera uses its lens";
    camera.usePhysicalProperties = true;
    EXPECT_NEAR(camera.EffectiveFieldOfView(), 90.0f, 1e-3f) << "a 12 mm lens over 24 mm sees 90 degrees";
    camera.SetFieldOfView(60.0f);
    EXPECT_NEAR(camera.focalLength, 12.0f * std::sqrt(3.0f), 1e-3f);
    EXPECT_NEAR(camera.EffectiveFieldOfView(), 60.0f, 1e-3f);
    camera.focalLength = 0.0f;
    EXPECT_FLOAT_EQ(camera.EffectiveFieldOfView(), 60.0f)
        << "a lens of no length keeps the plain field of view";
}

TEST_F(SceneRender, ABatchCoversOnlyWhereItsTextureShowsUnlessItsShaderOrBlendingCanColourClearTexels) {
    // A 64-pixel quad over the whole screen whose 8 by 8 picture is white only in texels 2 to 4 across and
    // 1 to 3 up, each texel 8 pixels: with a texel of filtering around them, pixels 8 to 40 and 0 to 32.
    Texture corner(Image(8, 8, Color::Clear()));
    Image picture(8, 8, Color::Clear());
    for (int y = 1; y < 3; ++y) {
        for (int x = 2; x < 4; ++x) {
            picture.SetPixel(x, y, Color::White());
        }
    }
    corner.Upload(picture);
    Texture clear(Image(8, 8, Color::Clear()));
    Texture tiled(picture, FilterMode::Bilinear, WrapMode::Repeat);
    auto promising =
        std::make_shared<Shader>(Shader::Compile(ReadSourceFile("content/shaders/unlit.glsl")).value());
    std::string plain = ReadSourceFile("content/shaders/unlit.glsl");
    plain.erase(plain.find("#pragma"), std::string_view("#pragma clear_where_texture_is_clear").size());
    auto silent = std::make_shared<Shader>(Shader::Compile(plain).value());
    Material blended(promising);
    Material additive(promising);
    additive.blend = BlendMode::Additive;
    Material opaque(promising);
    opaque.blend = BlendMode::Opaque;
    Material unpromised(silent);
    // The depth of field's blur reads as far around each pixel as its radius: 8, and a pixel for rounding.
    Material focused(
        std::make_shared<Shader>(Shader::Compile(ReadSourceFile("content/shaders/focus.glsl")).value()));
    focused.SetFloat("uBlur", 7.5f);
    // A quad from (0, 0) to (64, 64) in clip space's pixels, flipped across so that the picture's left is
    // the screen's right: a flip maps the shown texels as well.
    auto quad = [](bool flipped) {
        float u0 = flipped ? 1.0f : 0.0f;
        float u1 = flipped ? 0.0f : 1.0f;
        return std::array<Vertex, 4>{Vertex::Make({-1, -1, 0}, {u0, 0}, Color::White()),
                                     Vertex::Make({1, -1, 0}, {u1, 0}, Color::White()),
                                     Vertex::Make({1, 1, 0}, {u1, 1}, Color::White()),
                                     Vertex::Make({-1, 1, 0}, {u0, 1}, Color::White())};
    };
    struct Case {
        const char* what;
        const Texture* texture;
        const Material* material;
        bool flipped;
        PixelArea covers;
    };
    const Case cases[] = {
        {"blended by alpha", &corner, &blended, false, {8, 0, 40, 32}},
        {"added", &corner, &additive, false, {8, 0, 40, 32}},
        {"flipped", &corner, &blended, true, {24, 0, 56, 32}},
        {"blurred", &corner, &focused, false, {0, 0, 49, 41}},
        {"wholly clear", &clear, &blended, false, {}},
        {"opaque, which writes clear texels' colour", &corner, &opaque, false, {0, 0, 64, 64}},
        {"through a shader that does not promise", &corner, &unpromised, false, {0, 0, 64, 64}},
        {"repeating, which filters across its edges", &tiled, &blended, false, {0, 0, 64, 64}},
    };
    for (const Case& c : cases) {
        FrameRecord record;
        record.Reset({Side, Side});
        record.ClearScreen();
        std::array<Vertex, 4> vertices = quad(c.flipped);
        QuadBatch batch{c.texture, c.material, 0, 1};
        record.AddQuads(Matrix4x4(1.0f), vertices, std::span(&batch, 1));
        PixelArea area = record.BatchArea(0);
        EXPECT_TRUE(area.x0 == c.covers.x0 && area.y0 == c.covers.y0 && area.x1 == c.covers.x1 &&
                    area.y1 == c.covers.y1)
            << c.what << ": " << area.x0 << "," << area.y0 << " to " << area.x1 << "," << area.y1;
    }

    // A change to a batch that shows nothing changes no pixel.
    FrameRecord before;
    FrameRecord after;
    for (auto [record, tint] : {std::pair{&before, Color::White()}, {&after, Red}}) {
        record->Reset({Side, Side});
        record->ClearScreen();
        std::array<Vertex, 4> vertices = quad(false);
        for (Vertex& vertex : vertices) {
            vertex = Vertex::Make({vertex.position[0], vertex.position[1], 0},
                                  {vertex.texCoord[0], vertex.texCoord[1]}, tint);
        }
        QuadBatch batch{&clear, &blended, 0, 1};
        record->AddQuads(Matrix4x4(1.0f), vertices, std::span(&batch, 1));
    }
    std::vector<PixelArea> changes;
    after.ChangesFrom(before, changes);
    EXPECT_TRUE(changes.empty());

    // Of two quads in one batch, one moves 8 pixels up: only its old and new places change.
    Texture solid(Image(8, 8, Color::White()));
    for (auto [record, lift] : {std::pair{&before, 0.0f}, {&after, 0.25f}}) {
        record->Reset({Side, Side});
        record->ClearScreen();
        std::array<Vertex, 8> two{};
        for (int corner = 0; corner < 4; ++corner) {
            float x = corner == 1 || corner == 2 ? 1.0f : 0.0f;
            float y = corner >= 2 ? 1.0f : 0.0f;
            two[corner] = Vertex::Make({-1.0f + x * 0.5f, -1.0f + y * 0.5f, 0}, {x, y}, Color::White());
            two[corner + 4] =
                Vertex::Make({0.5f + x * 0.5f, -1.0f + y * 0.5f + lift, 0}, {x, y}, Color::White());
        }
        QuadBatch batch{&solid, &blended, 0, 2};
        record->AddQuads(Matrix4x4(1.0f), two, std::span(&batch, 1));
    }
    after.ChangesFrom(before, changes);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_TRUE(changes[0].x0 >= 40 && changes[0].x1 == 64 && changes[0].y0 == 0 && changes[0].y1 <= 30)
        << changes[0].x0 << "," << changes[0].y0 << " to " << changes[0].x1 << "," << changes[0].y1;
}

TEST_F(SceneRender, LayersDrawnOnlyWhereTheyShowGiveTheSamePictureWholeOrInPart) {
    // Painting layers as big as the screen, clear but for a part, over and under sprites that move, with
    // bloom reading around each changed pixel: the picture is the one drawn from layers taken whole.
    PixelCamera("Camera", Black);
    Square("Under", 32, 32, 64, Color(1, 0, 0, 0.5f), 0);
    auto corner = WhiteBlock(0, 3, 0, 2);
    auto band = WhiteBlock(2, 7, 5, 7);
    Sprite cornerSprite;
    cornerSprite.texture = corner.get();
    cornerSprite.pixelsPerUnit = 8.0f;
    Sprite bandSprite;
    bandSprite.texture = band.get();
    bandSprite.pixelsPerUnit = 8.0f;
    SpriteRenderer& low = Square("Low layer", 32, 32, 64, Color(0, 0, 1, 0.6f), 1);
    low.sprite = &cornerSprite;
    SpriteRenderer& mover = Square("Mover", 44, 20, 6, Green, 2);
    SpriteRenderer& high = Square("High layer", 32, 32, 64, Color(1, 1, 0, 0.7f), 3);
    high.sprite = &bandSprite;
    std::shared_ptr<Material> glow = AdditiveUnlit();
    high.SetSharedMaterial(glow);
    VolumeProfile look;
    ShowBloom(look, 0.3f, 1.5f, 0.2f);
    RenderService& service = RenderService::Get();
    fixture.Step();

    // The mover crosses into both layers' shown parts, then the glow breathes.
    std::vector<Image> drawn;
    auto step = [&] {
        fixture.Step();
        drawn.push_back(ScreenCapture::Capture());
    };
    mover.GetTransform().SetPosition({12, 10, 0});
    step();
    mover.GetTransform().SetPosition({30, 50, 0});
    step();
    glow->SetColor("uColor", Color(0.5f, 0.5f, 0.5f, 0.8f));
    step();

    // The same frame drawn whole, with the layers through a shader that draws every pixel they cover.
    std::string plain = ReadSourceFile("content/shaders/unlit.glsl");
    plain.erase(plain.find("#pragma"), std::string_view("#pragma clear_where_texture_is_clear").size());
    auto everywhere = std::make_shared<Material>(std::make_shared<Shader>(Shader::Compile(plain).value()));
    low.SetSharedMaterial(everywhere);
    glow->SetShader(everywhere->GetShader());
    service.RedrawNextFrame();
    fixture.Step();
    EXPECT_TRUE(std::ranges::equal(ScreenCapture::Capture().Pixels(), drawn.back().Pixels()));
    EXPECT_GT(drawn[0].GetPixel(12, 10).g, 0.3f) << "the mover is drawn over the low layer's corner";
}

TEST_F(SceneRender, AGlowOverStillLayersDrawsOverAKeptCopyOfThemAsAWholeFrameWould) {
    // A breathing glow over still layers, with bloom over all: after two frames with the same layers
    // still, the next frames copy their kept picture rather than blend them again. A change under the glow
    // stops the copy until the layers are kept anew.
    PixelCamera("Camera", Black);
    SpriteRenderer& under = Square("Under", 32, 32, 64, Color(1, 0, 0, 0.5f), 0);
    auto corner = WhiteBlock(0, 5, 0, 4);
    Sprite cornerSprite;
    cornerSprite.texture = corner.get();
    cornerSprite.pixelsPerUnit = 8.0f;
    Square("Low layer", 32, 32, 64, Color(0, 0, 1, 0.6f), 1).sprite = &cornerSprite;
    auto band = WhiteBlock(1, 7, 2, 7);
    Sprite bandSprite;
    bandSprite.texture = band.get();
    bandSprite.pixelsPerUnit = 8.0f;
    SpriteRenderer& glowLayer = Square("Glow", 32, 32, 64, Color::White(), 2);
    glowLayer.sprite = &bandSprite;
    std::shared_ptr<Material> glow = AdditiveUnlit();
    glowLayer.SetSharedMaterial(glow);
    VolumeProfile look;
    ShowBloom(look, 0.3f, 1.5f, 0.2f);
    RenderService& service = RenderService::Get();
    fixture.Step();

    float breath = 0.3f;
    auto breathe = [&] {
        breath += 0.1f;
        glow->SetColor("uColor", Color(breath, breath, 0.5f * breath, 0.8f));
        fixture.Step();
        EXPECT_TRUE(service.LastFrame().drawn);
        return service.LastFrame().keptBatches;
    };
    auto drawnWhole = [&](const char* when) {
        Image partly = ScreenCapture::Capture();
        service.RedrawNextFrame();
        fixture.Step();
        EXPECT_TRUE(std::ranges::equal(ScreenCapture::Capture().Pixels(), partly.Pixels())) << when;
    };
    EXPECT_EQ(breathe(), 0);
    EXPECT_EQ(breathe(), 0) << "the still layers are kept";
    EXPECT_EQ(breathe(), 2) << "and copied under the glow";
    EXPECT_EQ(breathe(), 2);
    drawnWhole("over the copy");
    EXPECT_EQ(breathe(), 0) << "a whole redraw drops the copy";
    EXPECT_EQ(breathe(), 0);
    EXPECT_EQ(breathe(), 2);

    under.color = Color(0, 1, 0, 0.5f);
    EXPECT_EQ(breathe(), 0) << "a layer under the glow changed";
    Image changed = ScreenCapture::Capture();
    EXPECT_GT(changed.GetPixel(60, 60).g, 0.3f);
    EXPECT_EQ(breathe(), 2) << "the kept picture was mended where the layer changed";
    drawnWhole("after a change under the glow");
}

TEST_F(SceneRender, AMarkerMovingAboutOverStillLayersDrawsOverTheirKeptPictureAsAWholeFrameWould) {
    // A sharp layer and one out of focus under a marker that bobs about, one out of focus over it: once the
    // layers under it are kept, their
    // picture serves every frame wherever the marker goes, and each frame drawn in part over it is the
    // frame drawn whole.
    PixelCamera("Camera", Black);
    Square("Under", 32, 32, 64, Color(1, 0, 0, 0.5f), 0);
    auto corner = WhiteBlock(0, 6, 0, 5);
    Sprite cornerSprite;
    cornerSprite.texture = corner.get();
    cornerSprite.pixelsPerUnit = 8.0f;
    const Color blue(0.2f, 0.5f, 1, 0.7f);
    const Color violet(0.7f, 0.3f, 1, 0.8f);
    SpriteRenderer& low = Square("Low layer", 32, 32, 64, blue, 1);
    low.sprite = &cornerSprite;
    low.GetTransform().SetPosition({32, 32, 6});
    SpriteRenderer& marker = Square("Marker", 10, 10, 6, Green, 2);
    auto band = WhiteBlock(1, 7, 2, 7);
    Sprite bandSprite;
    bandSprite.texture = band.get();
    bandSprite.pixelsPerUnit = 8.0f;
    SpriteRenderer& high = Square("High layer", 32, 32, 64, Color(1, 1, 0, 0.4f), 3);
    high.sprite = &bandSprite;
    high.GetTransform().SetPosition({32, 32, 4});
    VolumeProfile lens;
    lens.settings.depthOfField = {
        .active = true, .focusDistance = 10.0f, .focusRange = 8.0f, .maxBlur = 4.0f};
    SceneObject::Create("Lens").AddComponent<Volume>().profile = &lens;
    RenderService& service = RenderService::Get();
    fixture.Step();

    // Once the layers are kept, the marker moves far from where it was; then the low layer changes once
    // under it, and the kept picture is mended where the frame changes rather than kept anew.
    struct Move {
        Vector3 place;
        Color low;
        int kept;
    };
    const Move moves[] = {{{12, 10, 0}, blue, 0},   {{14, 11, 0}, blue, 0},  {{40, 36, 0}, blue, 2},
                          {{20, 44, 0}, blue, 2},   {{41, 37, 0}, blue, 2},  {{30, 20, 0}, violet, 0},
                          {{50, 12, 0}, violet, 2}, {{10, 52, 0}, violet, 2}};
    std::vector<Image> drawn;
    for (size_t index = 0; index < std::size(moves); ++index) {
        marker.GetTransform().SetPosition(moves[index].place);
        low.color = moves[index].low;
        fixture.Step();
        EXPECT_TRUE(service.LastFrame().drawn);
        EXPECT_EQ(service.LastFrame().keptBatches, moves[index].kept) << "move " << index;
        drawn.push_back(ScreenCapture::Capture());
    }
    EXPECT_GT(drawn[2].GetPixel(12, 10).b, 0.3f) << "the low layer is back where the marker was";
    for (size_t index = 2; index < std::size(moves); ++index) {
        marker.GetTransform().SetPosition(moves[index].place);
        low.color = moves[index].low;
        service.RedrawNextFrame();
        fixture.Step();
        EXPECT_TRUE(std::ranges::equal(ScreenCapture::Capture().Pixels(), drawn[index].Pixels()))
            << "move " << index;
    }
}

namespace {

/// A picture as a file, 40 by 24 unless said: clear but for what `paint` puts in, with colours left in some
/// clear texels, as painting programs leave them.
std::string PictureFile(const std::function<Color(int x, int y)>& paint, Vector2Int size = {40, 24}) {
    Image picture(size.x, size.y);
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            Color colour = paint(x, y);
            picture.SetPixel(x, y, colour.a > 0.0f ? colour : Color{0.9f, 0.2f, 0.6f, 0.0f});
        }
    }
    std::vector<uint8_t> png = picture.EncodePng();
    return {png.begin(), png.end()};
}

} // namespace

TEST_F(SceneRender, APictureFromAFileKeepsOnlyWhatShowsOnTheGpuAndDrawsAsTheWholePictureWould) {
    PixelCamera("Camera", Blue);
    struct Case {
        const char* name;
        std::function<Color(int, int)> paint;
        /// The size of each GPU copy.
        std::vector<Vector2Int> texels;
        Vector2Int size = {40, 24};
        float scale = 1.37f;
    };
    const Case cases[] = {
        {"a shape in a clear field",
         [](int x, int y) {
             bool inside = x >= 9 && x < 27 && y >= 5 && y < 17 && (x + y) % 7 != 0;
             return inside ? Color{x / 40.0f, y / 24.0f, 0.5f, 0.3f + x / 80.0f} : Color::Clear();
         },
         {{20, 14}}},
        {"a tall shape, read in several bands",
         [](int x, int y) {
             bool inside = x >= 9 && x < 27 && y >= 40 && y < 120 && (x + y) % 5 != 0;
             return inside ? Color{x / 40.0f, y / 150.0f, 0.5f, 0.3f + x / 80.0f} : Color::Clear();
         },
         {{20, 82}},
         {40, 150}},
        {"shapes in opposite corners, kept as a piece each",
         [](int x, int y) {
             bool low = x >= 2 && x < 14 && y >= 3 && y < 12;
             bool high = x >= 50 && x < 70 && y >= 40 && y < 57 && (x * y) % 9 != 0;
             return low || high ? Color{x / 72.0f, y / 60.0f, 0.5f, 0.3f + y / 90.0f} : Color::Clear();
         },
         {{14, 11}, {22, 19}},
         {72, 60},
         0.8f},
        {"shapes too near each other to be worth two pieces",
         [](int x, int y) {
             bool inside = (x >= 2 && x < 14 && y >= 3 && y < 12) || (x >= 30 && x < 38 && y >= 3 && y < 12);
             return inside ? Color{x / 40.0f, y / 24.0f, 0.5f, 0.6f} : Color::Clear();
         },
         {{38, 11}}},
        {"a wash that darkens downward",
         [](int, int y) {
             return Color{0.2f, 0.1f, 0.4f, y / 30.0f};
         },
         {{1, 24}}},
        {"a wash that fades across",
         [](int x, int) {
             return Color{0.8f, 0.5f, 0.1f, x / 50.0f};
         },
         {{40, 1}}},
        {"an even wash",
         [](int, int) {
             return Color{0.8f, 0.3f, 0.3f, 0.4f};
         },
         {{1, 1}}},
    };
    // Out of focus too, 10 before a focus at 20: the blur reads 3 pixels round each, past the part's edge.
    VolumeProfile lens;
    lens.settings.depthOfField = {.focusDistance = 20.0f, .focusRange = 5.0f, .maxBlur = 3.0f};
    SceneObject::Create("Lens").AddComponent<Volume>().profile = &lens;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        std::string error;
        std::string bytes = PictureFile(each.paint, each.size);
        std::unique_ptr<TextureAsset> fromFile = TextureAsset::Decode(bytes, "file", error);
        ASSERT_TRUE(fromFile) << error;
        std::unique_ptr<TextureAsset> whole = TextureAsset::FromImage(fromFile->GetImage(), "whole");
        fromFile = TextureAsset::Decode(bytes, "file", error);
        // As a build loads it: what shows found beforehand, so that drawing decodes it once.
        std::unique_ptr<TextureAsset> found = TextureAsset::Decode(bytes, "found", error);
        found->FindShown();
        Sprite sprite;
        sprite.pixelsPerUnit = 1.0f;
        SpriteRenderer& shown = Square("Picture", 31.3f, 30.6f, each.scale, Color::White());
        shown.sprite = &sprite;
        for (bool blurred : {false, true}) {
            lens.settings.depthOfField.active = blurred;
            for (bool flip : {false, true}) {
                shown.flipX = flip;
                shown.flipY = flip;
                sprite.texture = whole.get();
                fixture.Step();
                Image expected = ScreenCapture::Capture();
                for (TextureAsset* cut : {fromFile.get(), found.get()}) {
                    sprite.texture = cut;
                    fixture.Step();
                    Image drawn = ScreenCapture::Capture();
                    ASSERT_EQ(drawn.Size(), expected.Size());
                    EXPECT_TRUE(std::ranges::equal(drawn.Pixels(), expected.Pixels()))
                        << cut->name << ", blurred " << blurred << ", flipped " << flip;
                }
            }
        }
        for (const TextureAsset* cut : {fromFile.get(), found.get()}) {
            std::vector<Vector2Int> sizes;
            for (const PicturePiece& piece : cut->GpuPieces()) {
                sizes.push_back(piece.texture->Size());
            }
            std::ranges::sort(sizes, [](Vector2Int a, Vector2Int b) { return a.x < b.x; });
            EXPECT_EQ(sizes, each.texels) << cut->name;
        }
        DestroyNow(&shown.Owner());
        fixture.Step();
    }
    // A picture with nothing in it draws nothing at all.
    std::string error;
    auto clear = TextureAsset::Decode(PictureFile([](int, int) { return Color::Clear(); }), "clear", error);
    Sprite sprite;
    sprite.texture = clear.get();
    Square("Clear", 32, 32, 1, Color::White()).sprite = &sprite;
    fixture.Step();
    EXPECT_EQ(RenderService::Get().LastFrame().drawCalls, 0);
    EXPECT_TRUE(Near(Pixel(32, 32), Blue));
}

// A figure drawn on a frame with room round it, a soft rim and a faint shadow under its feet: what the
// picture fills is the figure alone, the same read from a file, found as a build finds it, or in memory,
// and a sprite and its renderer place it in their units, turned with a flip.
TEST_F(SceneRender, WhatAPictureFillsIsItsHalfOpaqueTexelsWhereverItComesFrom) {
    auto paint = [](int x, int y) {
        if (x >= 10 && x < 20 && y >= 6 && y < 18) {
            return Color{0.3f, 0.4f, 0.5f, 1.0f};
        }
        bool rim = x >= 9 && x < 21 && y >= 5 && y < 19;
        bool shadow = x >= 4 && x < 30 && y < 3;
        return Color{0.1f, 0.1f, 0.1f, rim || shadow ? 0.3f : 0.0f};
    };
    std::string bytes = PictureFile(paint);
    std::string error;
    std::unique_ptr<TextureAsset> fromFile = TextureAsset::Decode(bytes, "file", error);
    ASSERT_TRUE(fromFile) << error;
    std::unique_ptr<TextureAsset> found = TextureAsset::Decode(bytes, "found", error);
    found->FindShown();
    std::unique_ptr<TextureAsset> inMemory = TextureAsset::FromImage(fromFile->GetImage(), "memory");
    for (const TextureAsset* picture : {fromFile.get(), found.get(), inMemory.get()}) {
        Rect filled = picture->FilledPart();
        EXPECT_EQ(filled, (Rect{10, 6, 10, 12})) << picture->name;
    }
    std::unique_ptr<TextureAsset> clear = TextureAsset::FromImage(Image(8, 8), "clear");
    EXPECT_EQ(clear->FilledPart().width, 0.0f);

    Sprite sprite;
    sprite.texture = found.get();
    sprite.pixelsPerUnit = 2.0f;
    sprite.pivot = {0.5f, 0.0f};
    // The frame is 40 by 24 pixels, 20 by 12 units, standing on its bottom middle.
    EXPECT_EQ(sprite.FilledBounds(), (Rect{-5.0f, 3.0f, 5.0f, 6.0f}));
    SpriteRenderer& drawn = Square("Figure", 3.0f, 1.0f, 1.0f, Color::White());
    drawn.sprite = &sprite;
    EXPECT_EQ(drawn.FilledWorldBounds(), (Rect{-2.0f, 4.0f, 5.0f, 6.0f}));
    drawn.flipX = true;
    EXPECT_EQ(drawn.FilledWorldBounds(), (Rect{3.0f, 4.0f, 5.0f, 6.0f}));
}

TEST_F(SceneRender, AGoneSceneTakesItsPicturesOffTheGpuAndTheyDecodeAgainWhenNextDrawn) {
    std::string error;
    auto picture = TextureAsset::Decode(PictureFile([](int, int) { return Red; }), "red", error);
    ASSERT_TRUE(picture) << error;
    auto held = TextureAsset::Decode(PictureFile([](int, int) { return Green; }), "held", error);
    const Texture& heldCopy = held->GpuHeld();
    Sprite sprite;
    sprite.texture = picture.get();
    sprite.pixelsPerUnit = 1.0f;
    auto draw = [&] {
        Camera& camera = PixelCamera("Camera", Blue);
        SpriteRenderer& square = Square("Picture", 32, 32, 1, Color::White());
        square.sprite = &sprite;
        fixture.Step();
        EXPECT_TRUE(Near(Pixel(32, 32), Red));
        DestroyNow(&camera.Owner());
        DestroyNow(&square.Owner());
    };
    // And one kept in two pieces, dots in opposite corners.
    auto pieced = TextureAsset::Decode(
        PictureFile(
            [](int x, int y) { return (x < 4 && y < 4) || (x > 60 && y > 50) ? Red : Color::Clear(); },
            {64, 56}),
        "pieced", error);
    auto piecesNow = [&] {
        std::vector<Vector2Int> sizes;
        for (const PicturePiece& piece : pieced->GpuPieces()) {
            sizes.push_back(piece.texture->Size());
        }
        std::ranges::sort(sizes, [](Vector2Int a, Vector2Int b) { return a.x > b.x; });
        return sizes;
    };
    draw();
    const Texture& copy = *picture->GpuPieces().front().texture;
    const std::vector<Vector2Int> pieceSizes{{5, 5}, {4, 6}};
    ASSERT_EQ(piecesNow(), pieceSizes);
    std::vector<const Texture*> pieceCopies;
    for (const PicturePiece& piece : pieced->GpuPieces()) {
        pieceCopies.push_back(piece.texture);
    }
    fixture.AddScene("Next", [](Scene&) {});
    fixture.runtime().Scenes().LoadScene("Next");
    fixture.Step();
    EXPECT_EQ(copy.Size(), Vector2Int(0, 0)) << "freed as the scene went";
    for (const Texture* piece : pieceCopies) {
        EXPECT_EQ(piece->Size(), Vector2Int(0, 0)) << "pieces too";
    }
    EXPECT_EQ(heldCopy.Size(), Vector2Int(40, 24)) << "a copy a material holds stays";
    draw();
    EXPECT_EQ(copy.Size(), Vector2Int(1, 1)) << "decoded again, as the one colour it is";
    EXPECT_EQ(piecesNow(), pieceSizes);
}
