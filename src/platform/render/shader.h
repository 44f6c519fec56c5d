#pragma once
/// Shader programs from GLSL ES 3.00 source. A shader is content: one text holds both stages, the vertex
/// stage inside `#ifdef VERTEX` and the fragment stage inside `#ifdef FRAGMENT`; the version line is
/// added here. A text with no vertex stage gets the one that sprites and unlit meshes share, which hands
/// the fragment stage `vTexCoord` (vec2) and `vColor` (vec4, the vertex colour). Vertex inputs are bound
/// by name: `aPosition` (vec3), `aTexCoord` (vec2), `aColor` (vec4). Drawing sets `uTransform` (mat4,
/// from the vertices given to clip space), binds the main texture to `uMainTex`, and sets `uColor` to
/// white unless the material gives it.
///
/// A fragment stage that says `#pragma clear_where_texture_is_clear` promises that its alpha is zero
/// wherever the main texture's is: blended, it then leaves those pixels as they were, and the renderer
/// draws only where the texture shows. One that reads around each pixel, as a blur does, may say
/// `#pragma clear_where_texture_is_clear_within NAME` instead: clear farther than the float uniform NAME
/// in pixels of the screen from where the texture shows.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Platform {

/// A linked GL program and the locations of its uniforms by name.
class Shader {
public:
    /// Compiles and links; on failure gives nothing and puts the compiler's words in `error`.
    static std::optional<Shader> Compile(std::string_view source, std::string* error = nullptr);
    /// Compiles, or logs an error naming `path` and gives the stand-in, which draws in magenta.
    static Shader CompileOrStandIn(std::string_view source, std::string_view path);
    /// Reads and compiles a file, with the same stand-in for a missing or broken one.
    static Shader Load(const std::filesystem::path& path);
    static Shader StandIn();

    Shader(Shader&& other) noexcept;
    Shader& operator=(Shader&& other) noexcept;
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;
    ~Shader();

    /// -1 for a uniform the program does not have (or that the compiler removed).
    int UniformLocation(std::string_view name) const;
    bool HasUniform(std::string_view name) const { return UniformLocation(name) >= 0; }
    bool IsStandIn() const { return standIn; }
    /// Whether the source makes the promise above, and the uniform that gives its reach, if any.
    bool ClearWhereTextureIsClear() const { return clearWhereTextureIsClear; }
    const std::string& ClearReachUniform() const { return clearReachUniform; }

    /// Makes this the program drawn with.
    void Use() const;
    uint32_t Handle() const { return program; }

private:
    Shader() = default;
    void Release();

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };

    uint32_t program = 0;
    bool standIn = false;
    bool clearWhereTextureIsClear = false;
    std::string clearReachUniform;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> uniforms;
};

} // namespace Platform
