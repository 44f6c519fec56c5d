// Pictures, sprites, shaders and volume profiles as content, loaded by path and kind without a display.

#include "platform/assets/resources.h"
#include "platform/object/type.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/render_assets.h"
#include "platform/render/render_types.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/volume.h"
#include "platform/scene/scene_object.h"

#include "support/runtime_fixture.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

// Gives each test a fresh runtime whose content holds one good picture, one file of plain text and
// one picture cut in half. The base fixture supplies the runtime, the file system and the log that
// the tests use.
class RenderContent : public ::testing::Test, public Testing::RuntimeFixture {
protected:
    RenderContent() {
        RegisterRenderTypes(TypeRegistry::Global());
        Image picture(8, 4, Color{1, 0, 0, 1});
        // One blue corner at the top right of a red picture shows whether loading turned it over
        // or mirrored it.
        picture.SetPixel(7, 3, Color{0, 0, 1, 1});
        std::vector<uint8_t> png = picture.EncodePng();
        Write("pictures/flag.png", std::string(png.begin(), png.end()));
        Write("pictures/broken.png", "not a picture");
        Write("pictures/cut.png",
              std::string(png.begin(), png.begin() + static_cast<ptrdiff_t>(png.size() / 2)));
        Write("build.yaml", "[]");
        // EXPECT rather than ASSERT, because ASSERT returns from the function and a constructor
        // does not allow that. The next line dereferences the AssetStore, so the service must be
        // there by then.
        EXPECT_TRUE(InstallContent(runtime()));
        RegisterRenderKinds(*runtime().Service<AssetStore>());
    }

    // Paths are given below content/ and with their extension, while Resources::Load takes them
    // without it: pictures/flag.png is loaded as pictures/flag. Tests may write further files
    // after the content is installed, as long as they do so before loading them.
    void Write(const std::string& path, std::string_view text) { files.WriteAtomic("content/" + path, text); }
};

} // namespace

TEST_F(RenderContent, APictureLoadsAsATextureOnceAndKindsKeepTheirNames) {
    auto* texture = Resources::Load<TextureAsset>("pictures/flag");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetImage().Size(), Vector2Int(8, 4));
    EXPECT_EQ(texture->GetImage().GetPixel(7, 3), (Color{0, 0, 1, 1}));
    EXPECT_EQ(Resources::Load<TextureAsset>("pictures/flag"), texture) << "one shared instance";

    EXPECT_EQ(Resources::Load<Sprite>("pictures/flag"), nullptr) << "a picture is a texture, not a sprite";

    AssetStore& store = *runtime().Service<AssetStore>();
    // A kind's name need not be its class name: TextureAsset goes by Texture and ShaderAsset by
    // Shader.
    EXPECT_EQ(store.KindNameOf(TypeOf<TextureAsset>()), "Texture");
    EXPECT_EQ(store.KindNameOf(TypeOf<Sprite>()), "Sprite");
    EXPECT_EQ(store.KindNameOf(TypeOf<ShaderAsset>()), "Shader");

    log.Expect(LogLevel::Error, "pictures/broken");
    EXPECT_EQ(Resources::Load<TextureAsset>("pictures/broken"), nullptr);
    log.Expect(LogLevel::Error, "pictures/cut");
    EXPECT_EQ(Resources::Load<TextureAsset>("pictures/cut"), nullptr) << "damaged past a whole header";
}

TEST_F(RenderContent, SpritesCutFromAPictureAndProfilesAreDescribedAssets) {
    // The rect is in pixels, from the left and bottom: the right half of the 8 by 4 picture.
    Write("sprites/corner.yaml", "type: Sprite\ntexture: pictures/flag\nrect: [4, 0, 4, 4]\n"
                                 "pivot: [0, 0]\npixelsPerUnit: 4\n");
    Write("profiles/dusk.yaml",
          "type: VolumeProfile\nsettings:\n  vignette: {active: true, intensity: 0.4}\n");
    Write("shaders/flat.glsl", "#ifdef VERTEX\n#endif\n");
    auto* corner = Resources::Load<Sprite>("sprites/corner");
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->texture.Get(), Resources::Load<TextureAsset>("pictures/flag"));
    // As fractions of the picture: 4 / 8 = 0.5 across, 0 up, 4 / 8 = 0.5 wide and 4 / 4 = 1 high.
    EXPECT_EQ(corner->TextureRect(), (Rect{0.5f, 0, 0.5f, 1}));
    EXPECT_EQ(corner->Bounds(), (Rect{0, 0, 1, 1})) << "4 pixels a unit, standing on its corner";
    auto* dusk = Resources::Load<VolumeProfile>("profiles/dusk");
    ASSERT_NE(dusk, nullptr);
    EXPECT_TRUE(dusk->settings.vignette.active);
    EXPECT_FLOAT_EQ(dusk->settings.vignette.intensity, 0.4f);
    // The profile names only the vignette, so an effect left out must stay inactive.
    EXPECT_FALSE(dusk->settings.bloom.active);
    Write("materials/glow.yaml", "type: MaterialAsset\nshader: shaders/flat\nblend: Additive\n"
                                 "floats: [{name: uStrength, value: 2}]\n"
                                 "colors: [{name: uColor, value: [0, 1, 0, 1]}]\n"
                                 "textures: [{name: uMask, texture: pictures/flag}]\n");
    // Each component names its assets by path, and the template leads on to the sprite, material
    // and profile, so all of those files are written before it is loaded.
    Write("templates/flag.yaml", "name: Flag\nSpriteRenderer: {sprite: sprites/corner, sortingOrder: 2, "
                                 "materials: [materials/glow]}\n"
                                 "Camera: {orthographic: true, depth: 3, clearFlags: DepthOnly}\n"
                                 "Volume: {profile: profiles/dusk, weight: 0.5}\n");
    auto* flag = Resources::Load<SceneObject>("templates/flag");
    ASSERT_NE(flag, nullptr);
    auto* renderer = flag->GetComponent<SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    // Pointers are compared, not values: the template must refer to the very instance that loading
    // the path gives.
    EXPECT_EQ(renderer->sprite.Get(), corner);
    EXPECT_EQ(renderer->sortingOrder, 2);
    Material* glow = renderer->SharedMaterial();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->blend, BlendMode::Additive);
    EXPECT_FLOAT_EQ(glow->GetFloat("uStrength"), 2.0f);
    EXPECT_EQ(glow->GetColor("uColor"), (Color{0, 1, 0, 1}));
    // The renderer was given a MaterialAsset; what it draws with is the one Material that asset
    // hands to all its users, so a change to it would show on each of them.
    EXPECT_EQ(glow, Resources::Load<MaterialAsset>("materials/glow")->Shared().get()) << "shared";
    EXPECT_EQ(flag->GetComponent<Camera>()->clearFlags, CameraClear::DepthOnly);
    EXPECT_EQ(flag->GetComponent<Volume>()->profile.Get(), dusk);
    auto* shader = Resources::Load<ShaderAsset>("shaders/flat");
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->Source(), "#ifdef VERTEX\n#endif\n") << "kept as text until a display compiles it";
}
