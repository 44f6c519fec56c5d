// Draws real pixels through an offscreen GL ES 3 context and reads them back.

#include "platform/render/camera_view.h"
#include "platform/render/display.h"
#include "platform/render/image.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_target.h"
#include "platform/render/shader.h"
#include "platform/render/sprite_batcher.h"
#include "platform/render/texture.h"

#include "support/log_guard.h"

#include "support/ignore_leaks.h"
#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace Platform;

namespace {

constexpr int Side = 64;
const Color Red{1, 0, 0, 1};
const Color Green{0, 1, 0, 1};
const Color Blue{0, 0, 1, 1};
const Color Black{0, 0, 0, 1};

// An empty name gives the shader directory itself, which the test over all content shaders
// iterates.
std::filesystem::path ShaderPath(const char* name) {
    return std::filesystem::path(QUORRIN_SOURCE_DIR) / "content" / "shaders" / name;
}

// A camera whose world units are the target's pixels, looking down +z at the plane z = 0.
CameraView PixelCamera(Vector2 size) {
    CameraView camera;
    camera.orthographic = true;
    // Half the height in units makes one unit one pixel, and centring the camera on half the size
    // puts world (0, 0) at the bottom left corner. For 64 by 64 the half height is 32 and the
    // centre (32, 32).
    camera.orthographicSize = size.y * 0.5f;
    camera.position = {size.x * 0.5f, size.y * 0.5f, -10};
    camera.targetSize = size;
    camera.background = Black;
    return camera;
}

// Texture, material and texture rectangle keep their defaults unless the test sets them. With the
// default key, sprites tie on every sorting value.
SpriteQuad Quad(Rect pixels, Color color, SpriteSortKey key = {}) {
    SpriteQuad sprite;
    sprite.key = key;
    sprite.rect = pixels;
    sprite.color = color;
    return sprite;
}

// The tolerance of 0.02 allows five steps of an 8-bit channel (5/255 is about 0.0196) but not six.
bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f &&
           std::abs(a.a - b.a) < 0.02f;
}

// Gives each test a hidden window with its own GL context, a camera in pixel units and a batcher
// using the unlit shader. Sprites added to the batcher reach the bound target when Draw is called,
// so pixels are read after that.
class Drawing : public ::testing::Test {
protected:
    void SetUp() override {
        DisplaySettings settings;
        settings.size = {Side, Side};
        settings.hidden = true;
        settings.videoDriver = "offscreen";
        // These tests draw straight onto the window, meshes too.
        settings.depthBuffer = true;
        std::string error;
        display = Display::Open(settings, error);
        // A fatal failure here leaves SetUp at once, before the empty display is dereferenced, and
        // GoogleTest then skips the test body but still runs TearDown.
        ASSERT_TRUE(display) << error;
        camera = PixelCamera(Vector2(display->DrawableSize()));
        // Compiling needs the GL context that the display has just opened, and the batcher in turn
        // needs the shader.
        unlitShader = std::make_shared<Shader>(Shader::Load(ShaderPath("unlit.glsl")));
        batcher.emplace(unlitShader);
        RenderTarget::BindScreen(display->DrawableSize());
        // Clears to the camera's black background, which the tests expect wherever nothing was
        // drawn.
        BeginCamera(camera);
    }

    void TearDown() override {
        // GL objects must go while their context still exists, so the display is closed last.
        // After a failed SetUp these members are empty and resetting them does nothing.
        batcher.reset();
        unlitShader.reset();
        display.reset();
    }

    // Reads from whatever target is bound, so a test that binds a RenderTarget must bind the
    // screen again before calling this.
    Color Screen(int x, int y) const { return ReadPixels(x, y, 1, 1).GetPixel(0, 0); }

    Testing::LogGuard log;
    std::optional<Display> display;
    CameraView camera;
    std::shared_ptr<Shader> unlitShader;
    std::optional<SpriteBatcher> batcher;
};

} // namespace

TEST_F(Drawing, ARedSpriteLandsOnItsPixelsCountedFromTheBottomLeft) {
    EXPECT_EQ(display->DrawableSize(), Vector2Int(Side, Side));
    batcher->Add(Quad({10, 30, 10, 10}, Red));
    batcher->Draw(camera.ViewProjectionMatrix());
    EXPECT_EQ(batcher->DrawCalls(), 1);
    EXPECT_TRUE(Near(Screen(10, 30), Red));
    EXPECT_TRUE(Near(Screen(19, 39), Red));
    EXPECT_TRUE(Near(Screen(20, 35), Black)) << "the right edge is exclusive";
    EXPECT_TRUE(Near(Screen(15, 29), Black));
    // If rows were counted from the top, the sprite would cover rows 24 to 33 and this pixel would
    // be red.
    EXPECT_TRUE(Near(Screen(15, 26), Black)) << "rows count from the bottom, not the top";
    Image frame = ReadPixels(0, 0, Side, Side);
    EXPECT_TRUE(Near(frame.GetPixel(15, 35), Red));
    display->Present();
}

// Green covers 0 to 31 on both axes and red 16 to 47, so (20, 20) lies in the overlap and shows
// which was drawn last, while (40, 40) proves that red was drawn at all.
TEST_F(Drawing, SortKeysDecideWhichSpriteCoversTheOther) {
    struct Case {
        const char* name;
        SpriteSortKey below;
        SpriteSortKey above;
    };
    // A key holds layer, order, depth and creation number, compared in that order. In the first
    // two cases the next value argues the other way, order 10 against -10 and then depth -5
    // against 5, so an earlier value has to win. Depths compare in steps of 0.001: 5.0 and 5.0002
    // fall in the same step, and 3.1e12 is about 3.1e15 steps, far beyond a 32-bit integer.
    const Case cases[] = {
        {"sorting layer beats order", {0, 10, 0, 0}, {1, -10, 0, 1}},
        {"order beats depth", {0, 0, -5, 0}, {0, 1, 5, 1}},
        {"farther draws first", {0, 0, 5.001f, 0}, {0, 0, 5.0f, 1}},
        {"a step of 0.001 decides over creation", {0, 0, 5.001f, 1}, {0, 0, 5.0f, 0}},
        {"less than a step ties and creation decides", {0, 0, 5.0f, 0}, {0, 0, 5.0002f, 1}},
        {"behind the camera a step decides too", {0, 0, -4.999f, 1}, {0, 0, -5.0f, 0}},
        {"far depths still step", {0, 0, 3.1e12f, 1}, {0, 0, 3.0e12f, 0}},
        {"later creation draws last", {0, 0, 0, 1}, {0, 0, 0, 2}},
    };
    for (const Case& c : cases) {
        // Clears the previous case's squares, which would otherwise have the same colours in the
        // same places.
        BeginCamera(camera);
        // Added in the opposite order to drawing, so that only the keys can put them right.
        batcher->Add(Quad({0, 0, 32, 32}, Green, c.above));
        batcher->Add(Quad({16, 16, 32, 32}, Red, c.below));
        batcher->Draw(camera.ViewProjectionMatrix());
        EXPECT_TRUE(Near(Screen(20, 20), Green)) << c.name;
        EXPECT_TRUE(Near(Screen(40, 40), Red)) << c.name;
    }
}

TEST_F(Drawing, SpritesShareADrawCallUntilTextureOrMaterialChanges) {
    // The two textures hold the same pixel, so what splits a batch is the texture object and not
    // its content. The tinted material likewise shares the batcher's shader and differs only as an
    // object.
    Texture first(Image(1, 1, Color::White()));
    Texture second(Image(1, 1, Color::White()));
    Material tinted(unlitShader);
    for (int i = 0; i < 100; ++i) {
        SpriteQuad sprite = Quad({float(i % 10) * 6, float(i / 10) * 6, 5, 5}, Red, {0, 0, 0, uint64_t(i)});
        // The sprite carries a plain pointer, so the texture has to stay alive until Draw has run.
        sprite.texture = &first;
        batcher->Add(sprite);
    }
    batcher->Draw(camera.ViewProjectionMatrix());
    EXPECT_EQ(batcher->DrawCalls(), 1) << "one texture, one call";

    struct Case {
        const char* name;
        bool alternateTexture;
        bool alternateMaterial;
        bool groupByLayer;
        int calls;
    };
    // With alternating textures or materials the creation order changes state at every sprite,
    // giving 10 runs of one. Using i % 2 as the layer sorts the five even sprites before the five
    // odd ones, giving two runs.
    const Case cases[] = {
        {"interleaved textures", true, false, false, 10},
        {"interleaved materials", false, true, false, 10},
        {"textures grouped by their layers", true, false, true, 2},
    };
    for (const Case& c : cases) {
        // Each case is then counted from zero.
        batcher->ResetDrawCalls();
        for (int i = 0; i < 10; ++i) {
            SpriteQuad sprite =
                Quad({float(i) * 6, 0, 5, 5}, Red, {c.groupByLayer ? i % 2 : 0, 0, 0, uint64_t(i)});
            sprite.texture = c.alternateTexture && i % 2 == 1 ? &second : &first;
            sprite.material = c.alternateMaterial && i % 2 == 1 ? &tinted : nullptr;
            batcher->Add(sprite);
        }
        batcher->Draw(camera.ViewProjectionMatrix());
        EXPECT_EQ(batcher->DrawCalls(), c.calls) << c.name;
    }

    batcher->ResetDrawCalls();
    // All 20000 share one state, so only the buffer's size can split them. Two calls mean that it
    // holds at least 10000 sprites but fewer than 20000; a change of its capacity outside that
    // range changes the expected count.
    for (int i = 0; i < 20000; ++i) {
        batcher->Add(Quad({0, 0, 1, 1}, Red));
    }
    batcher->Draw(camera.ViewProjectionMatrix());
    EXPECT_EQ(batcher->DrawCalls(), 2) << "a full vertex buffer starts another call";
}

TEST_F(Drawing, TexturesKeepTheirBottomRowAtTheBottomAndReadBack) {
    Image picture(2, 2);
    picture.SetPixel(0, 0, Red);
    picture.SetPixel(1, 0, Green);
    picture.SetPixel(0, 1, Blue);
    picture.SetPixel(1, 1, Color::White());
    // Point filtering keeps each texel a flat block of 16 by 16 pixels on the 32-pixel sprite, so
    // a sample away from a texel's centre is still its pure colour.
    Texture texture(picture, FilterMode::Point);
    EXPECT_EQ(texture.Size(), Vector2Int(2, 2));
    Image back = texture.ReadPixels();
    EXPECT_TRUE(std::equal(back.Pixels().begin(), back.Pixels().end(), picture.Pixels().begin()));

    SpriteQuad sprite = Quad({0, 0, 32, 32}, Color::White());
    sprite.texture = &texture;
    SpriteQuad half = Quad({32, 0, 32, 32}, Color::White());
    half.texture = &texture;
    // Texture coordinates also start at the bottom left, so this is the top right quarter, the
    // white texel. With the whole texture, pixel (40, 10) would show red.
    half.uv = {0.5f, 0.5f, 0.5f, 0.5f};
    batcher->Add(sprite);
    batcher->Add(half);
    batcher->Draw(camera.ViewProjectionMatrix());
    EXPECT_TRUE(Near(Screen(4, 4), Red));
    EXPECT_TRUE(Near(Screen(28, 4), Green));
    EXPECT_TRUE(Near(Screen(4, 28), Blue));
    EXPECT_TRUE(Near(Screen(40, 10), Color::White())) << "a texture rectangle shows only its part";
}

TEST_F(Drawing, AFilePictureReadsTheSameOnceTheGpuHasItAndEditsReachTheGpu) {
    // Taller than a band of the upload, so that the bands' places show.
    Image picture(3, 100, Blue);
    // One odd pixel in the top right corner makes a flipped row order, a mirrored row or a
    // misplaced band change the comparison.
    picture.SetPixel(2, 99, Red);
    std::vector<uint8_t> png = picture.EncodePng();
    std::string error;
    std::unique_ptr<TextureAsset> asset = TextureAsset::Decode({png.begin(), png.end()}, "flag", error);
    ASSERT_TRUE(asset) << error;
    EXPECT_EQ(Vector2Int(asset->Width(), asset->Height()), Vector2Int(3, 100)) << "known before decoding";
    Image drawn = asset->Gpu().ReadPixels();
    EXPECT_TRUE(std::equal(drawn.Pixels().begin(), drawn.Pixels().end(), picture.Pixels().begin()));
    const Image& read = asset->GetImage();
    EXPECT_TRUE(std::equal(read.Pixels().begin(), read.Pixels().end(), picture.Pixels().begin()))
        << "decoded again after the upload let the pixels go";
    EXPECT_EQ(Vector2Int(asset->Width(), asset->Height()), Vector2Int(3, 100));

    // The GPU copy already exists at this point, so the next Gpu() has to bring it up to date with
    // the edit. The corner pixel set earlier must survive, as the edit works on the full picture.
    asset->EditImage().SetPixel(0, 0, Green);
    EXPECT_EQ(asset->Gpu().ReadPixels().GetPixel(0, 0), Green);
    EXPECT_EQ(asset->GetImage().GetPixel(0, 0), Green) << "an edited picture keeps its pixels";
    EXPECT_EQ(asset->GetImage().GetPixel(2, 99), Red);
}

// Out-of-range colours come in by two routes, the sprite's own colour and the material's uColor.
// Both have to end up as 1 for values above 1 and 0 for negative ones.
TEST_F(Drawing, ColoursAreClampedOnlyWhenDrawn) {
    Material material(unlitShader);
    material.SetColor("uColor", Color(2, 0.5f, -1, 1));
    EXPECT_EQ(material.GetColor("uColor"), Color(2, 0.5f, -1, 1)) << "kept as given";
    batcher->Add(Quad({0, 0, 32, 32}, Color(3, 0.5f, -2, 1)));
    SpriteQuad tinted = Quad({32, 0, 32, 32}, Color::White());
    tinted.material = &material;
    batcher->Add(tinted);
    batcher->Draw(camera.ViewProjectionMatrix());
    EXPECT_TRUE(Near(Screen(10, 10), Color(1, 0.5f, 0, 1)));
    EXPECT_TRUE(Near(Screen(40, 10), Color(1, 0.5f, 0, 1)));
}

TEST_F(Drawing, MeshesDrawEachSubMeshWithItsSlotAndBendByBlendShapes) {
    // Two squares side by side, one sub-mesh each; the blend shape lifts the right one by 20 pixels.
    Mesh mesh;
    mesh.SetVertices(
        {{0, 0, 0}, {20, 0, 0}, {20, 20, 0}, {0, 20, 0}, {30, 0, 0}, {50, 0, 0}, {50, 20, 0}, {30, 20, 0}});
    // Each pair is the first index and the index count of a sub-mesh. Indices count through the
    // whole vertex list, so the second square uses 4 to 7 and not 0 to 3.
    mesh.SetTriangles({0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6}, {{0, 6}, {6, 6}});
    // There is one delta per vertex; the zeros for the first four keep the left square where it
    // is.
    BlendShape lift{"lift", std::vector<Vector3>(8, Vector3(0.0f))};
    for (int v = 4; v < 8; ++v) {
        lift.deltas[size_t(v)] = {0, 20, 0};
    }
    mesh.AddBlendShape(lift);
    ASSERT_EQ(mesh.BlendShapeIndex("lift"), 0);
    EXPECT_EQ(mesh.BlendShapeIndex("sag"), -1);

    auto shared = std::make_shared<Material>(unlitShader);
    shared->SetColor("uColor", Green);
    // The copy shares the shader but not the values, so setting blue here must leave the shared
    // material green.
    Material copy = *shared;
    copy.SetColor("uColor", Blue);
    const Material* slots[] = {shared.get(), &copy};
    // Draw returns the number of sub-meshes it drew, with slot i used for sub-mesh i.
    EXPECT_EQ(mesh.Draw(camera.ViewProjectionMatrix(), Matrix4x4(1.0f), slots), 2);
    EXPECT_TRUE(Near(Screen(10, 10), Green));
    EXPECT_TRUE(Near(Screen(40, 10), Blue)) << "a copied material keeps its own values";

    // Without this clear the squares of the first draw would still be on screen and the checks for
    // black would fail.
    BeginCamera(camera);
    // Weights are percentages: 50 lifts the right square by 10 of its 20 pixels and the model
    // matrix adds 2, so it covers rows 12 to 31. Row 13 is therefore blue and row 11 black.
    mesh.SetBlendShapeWeight(0, 50);
    Matrix4x4 model = glm::translate(Matrix4x4(1.0f), Vector3(0, 2, 0));
    const Material* oneSlot[] = {nullptr, &copy};
    EXPECT_EQ(mesh.Draw(camera.ViewProjectionMatrix(), model, oneSlot), 1) << "an empty slot draws nothing";
    EXPECT_TRUE(Near(Screen(10, 10), Black));
    EXPECT_TRUE(Near(Screen(40, 13), Blue)) << "weight 50 lifts by half, over the model's offset";
    EXPECT_TRUE(Near(Screen(40, 11), Black));
    // The weight is clamped to 100, so vertex 4 moves from y = 0 to 20. The blended vertices are
    // in mesh space and leave out the model's offset.
    mesh.SetBlendShapeWeight(0, 250);
    EXPECT_EQ(mesh.BlendShapeWeight(0), 100.0f);
    EXPECT_EQ(mesh.BlendedVertices()[4], Vector3(30, 20, 0));
}

TEST_F(Drawing, OpaqueMeshesHideWhatIsBehindThemWhateverTheDrawOrder) {
    Mesh square;
    square.SetVertices({{0, 0, 0}, {32, 0, 0}, {32, 32, 0}, {0, 32, 0}});
    square.SetTriangles({0, 2, 1, 0, 3, 2});
    Material nearMaterial(unlitShader);
    nearMaterial.blend = BlendMode::Opaque;
    nearMaterial.SetColor("uColor", Green);
    // Copying keeps the Opaque mode, so the two materials differ in colour alone.
    Material farMaterial = nearMaterial;
    farMaterial.SetColor("uColor", Red);
    const Material* nearSlot[] = {&nearMaterial};
    const Material* farSlot[] = {&farMaterial};
    // The nearer square, at depth 11, is drawn first and the farther, at depth 15, second. Without
    // a depth test the later red square would cover the green one where they overlap, from 16 to
    // 31.
    auto drawBoth = [&] {
        square.Draw(camera.ViewProjectionMatrix(), glm::translate(Matrix4x4(1.0f), Vector3(0, 0, 1)),
                    nearSlot);
        square.Draw(camera.ViewProjectionMatrix(), glm::translate(Matrix4x4(1.0f), Vector3(16, 16, 5)),
                    farSlot);
    };
    drawBoth();
    EXPECT_TRUE(Near(Screen(20, 20), Green));
    EXPECT_TRUE(Near(Screen(40, 40), Red));

    // A target of its own has no depth buffer until it asks for one, and then tests depth as the window does.
    RenderTarget target(Side, Side);
    EXPECT_FALSE(target.HasDepth());
    target.Bind();
    BeginCamera(camera);
    // The camera has already cleared the target by now, so the new depth buffer must not start
    // with values that reject the squares.
    target.NeedDepth();
    EXPECT_TRUE(target.HasDepth());
    drawBoth();
    Image picture = target.ReadPixels();
    EXPECT_TRUE(Near(picture.GetPixel(20, 20), Green));
    EXPECT_TRUE(Near(picture.GetPixel(40, 40), Red));
    EXPECT_TRUE(Near(picture.GetPixel(60, 4), Black));
    // The window is bound again before the target goes out of scope.
    RenderTarget::BindScreen(display->DrawableSize());
}

TEST_F(Drawing, CamerasClearAndDrawOnlyTheirOwnRectangle) {
    CameraView left = camera;
    left.viewport = {0, 0, 0.5f, 1};
    left.background = Red;
    CameraView right = camera;
    right.viewport = {0.5f, 0, 0.5f, 1};
    right.background = Blue;
    BeginCamera(left);
    // Were this clear not held to the right half, it would paint the left half blue as well.
    BeginCamera(right);
    EXPECT_TRUE(Near(Screen(10, 10), Red)) << "the screen can be read between cameras";
    // Without clearing, the second pass of this camera leaves the pixels already on screen in
    // place, so the left half is still red when it is checked.
    right.clear = CameraClear::Nothing;
    BeginCamera(right);
    // This camera shows half the world across half the screen: the world's x = 32 is its right edge.
    batcher->Add(Quad({0, 0, 64, 64}, Green));
    batcher->Draw(right.ViewProjectionMatrix());
    EXPECT_TRUE(Near(Screen(10, 10), Red)) << "drawing is held to the camera's rectangle";
    EXPECT_TRUE(Near(Screen(40, 10), Green));
}

TEST_F(Drawing, RenderTargetsTakeDrawingAndReadBack) {
    RenderTarget target(32, 16);
    target.Bind();
    // The target has its own size, so it needs a camera made for 32 by 16; the fixture's camera is
    // sized for the window.
    CameraView offscreen = PixelCamera({32, 16});
    BeginCamera(offscreen);
    batcher->Add(Quad({0, 0, 8, 16}, Red));
    batcher->Draw(offscreen.ViewProjectionMatrix());
    Image picture = target.ReadPixels();
    EXPECT_EQ(picture.Size(), Vector2Int(32, 16));
    EXPECT_TRUE(Near(picture.GetPixel(4, 8), Red));
    EXPECT_TRUE(Near(picture.GetPixel(20, 8), Black));
    // The same pixel is read once through the target and once through its colour texture, which is
    // how other drawing would use the result.
    EXPECT_TRUE(Near(target.ColorTexture().ReadPixels().GetPixel(4, 8), Red));
    RenderTarget::BindScreen(display->DrawableSize());
    EXPECT_TRUE(Near(Screen(4, 8), Black)) << "the screen was not drawn to";
}

TEST_F(Drawing, BrokenOrMissingShadersLogTheirPathAndDrawMagenta) {
    // The expected error is registered before the call that logs it. The text is the path, so the
    // message must tell which shader failed.
    log.Expect(LogLevel::Error, "shaders/broken.glsl");
    auto broken =
        std::make_shared<Shader>(Shader::CompileOrStandIn("this is not GLSL", "shaders/broken.glsl"));
    EXPECT_TRUE(broken->IsStandIn());
    log.Expect(LogLevel::Error, "shaders/absent.glsl");
    EXPECT_TRUE(Shader::Load("shaders/absent.glsl").IsStandIn());
    EXPECT_FALSE(unlitShader->IsStandIn());
    EXPECT_TRUE(unlitShader->HasUniform("uMainTex"));

    Material material(broken);
    SpriteQuad sprite = Quad({0, 0, 16, 16}, Green);
    sprite.material = &material;
    batcher->Add(sprite);
    batcher->Draw(camera.ViewProjectionMatrix());
    EXPECT_TRUE(Near(Screen(8, 8), Color(1, 0, 1, 1)));
}

TEST_F(Drawing, EveryContentShaderCompilesAndFragmentOnlyOnesShareTheSpriteVertexStage) {
    for (const auto& entry : std::filesystem::directory_iterator(ShaderPath(""))) {
        EXPECT_FALSE(Shader::Load(entry.path()).IsStandIn()) << entry.path();
    }
    // Only a fragment stage: the shared vertex stage places the quad and carries its colour.
    std::optional<Shader> fragmentOnly = Shader::Compile(R"(
#ifdef FRAGMENT
precision mediump float;
in vec2 vTexCoord;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb, 1.0) * step(0.5, vTexCoord.x); }
#endif
)");
    ASSERT_TRUE(fragmentOnly);
    Material material(std::make_shared<Shader>(std::move(*fragmentOnly)));
    SpriteQuad sprite = Quad({0, 0, 32, 32}, Blue);
    sprite.material = &material;
    batcher->Add(sprite);
    batcher->Draw(camera.ViewProjectionMatrix());
    // Pixel 24 of 32 has a coordinate of about 0.77 and passes the step; pixel 8 has about 0.27
    // and does not.
    EXPECT_TRUE(Near(Screen(24, 8), Blue)) << "the right half of its texture coordinates";
    EXPECT_TRUE(Near(Screen(8, 8), Black)) << "the left half";
    EXPECT_TRUE(Near(Screen(40, 8), Black)) << "outside the quad";
}

TEST(DisplayOpening, WithoutOpenGlEsFailsWithOneLine) {
    DisplaySettings settings;
    settings.videoDriver = "dummy";
    settings.hidden = true;
    std::string error;
    {
        // The guard covers just the failing Open, so the rest of the test stays outside it.
        Testing::IgnoreLeaks driverMemory;
        EXPECT_FALSE(Display::Open(settings, error));
    }
    EXPECT_FALSE(error.empty());
    // A line break at the end would count too, so the message must come without one.
    EXPECT_EQ(error.find('\n'), std::string::npos);
}
