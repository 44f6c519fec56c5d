#include "platform/render/render_types.h"

#include "platform/assets/resources.h"

#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/volume.h"

namespace Platform {

// A type that content is to create by name needs its line here.
void RegisterRenderTypes(TypeRegistry& registry) {
    registry.Add<Camera>();
    registry.Add<SpriteRenderer>();
    registry.Add<SortingGroup>();
    registry.Add<MeshRenderer>();
    registry.Add<Light>();
    registry.Add<ParticleSystem>();
    registry.Add<Volume>();
    registry.Add<VolumeProfile>();
    registry.Add<TextureAsset>();
    registry.Add<Sprite>();
    registry.Add<ShaderAsset>();
    registry.Add<MaterialAsset>();
}

} // namespace Platform

namespace Platform {

void RegisterRenderKinds(AssetStore& store) {
    store.RegisterKind({"Texture",
                        &TypeOf<TextureAsset>(),
                        {"png", "jpg", "jpeg"},
                        [](const std::string& bytes, const std::string& fileName, std::string& error) {
                            // Decodes the whole picture at once and passes on the reason for a
                            // failure through `error`.
                            return std::unique_ptr<Object>(TextureAsset::Decode(bytes, fileName, error));
                        },
                        // Checked without decoding: a picture is decoded only when first drawn or read.
                        [](const std::string& bytes, const std::string&, std::string& error) {
                            // The check takes unsigned bytes while the file arrives as a string,
                            // so the same memory is viewed as the other type without a copy.
                            auto data = reinterpret_cast<const uint8_t*>(bytes.data());
                            return Image::Check({data, bytes.size()}, &error).has_value();
                        },
                        // Taking the bytes checks them again, side by side for a scene's many pictures,
                        // and finds what of each shows, so that its first drawn frame only decodes and
                        // uploads that.
                        [](const std::string& fileName) {
                            return std::unique_ptr<Object>(
                                TextureAsset::FromImage(Image::StandIn(), fileName));
                        },
                        [](Object& asset, const std::string& bytes, std::string& error) {
                            auto& picture = static_cast<TextureAsset&>(asset);
                            // What shows is looked for only once the bytes have been accepted.
                            if (picture.SetFile(bytes, error)) {
                                picture.FindShown();
                            }
                        }});
    // Shaders give only a loader, which keeps the source under its file name and leaves `error`
    // unused.
    store.RegisterKind({"Shader",
                        &TypeOf<ShaderAsset>(),
                        {"glsl"},
                        [](const std::string& bytes, const std::string& fileName, std::string&) {
                            return std::unique_ptr<Object>(ShaderAsset::FromSource(bytes, fileName));
                        }});
}

} // namespace Platform
