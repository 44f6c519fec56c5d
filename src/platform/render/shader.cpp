/*
 * Turns one GLSL text into a linked GL program and answers uniform lookups from a table filled
 * right after linking. The text is compiled once per stage, with a different define each time; the
 * loading paths fall back to a magenta program when that fails. An object owns its program handle:
 * moving passes it on, and destruction deletes it. Compiling, using and destroying a program all
 * call GL, so they need a current context.
 */
#include "platform/render/shader.h"

#include "platform/base/log.h"

#include <GLES3/gl3.h>

#include <array>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace Platform {
namespace {

// Samples no texture and makes no clear promise, so `uTransform` is the only uniform it needs.
constexpr std::string_view StandInSource = R"(
#ifdef VERTEX
uniform mat4 uTransform;
in vec3 aPosition;
void main() { gl_Position = uTransform * vec4(aPosition, 1.0); }
#endif
#ifdef FRAGMENT
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
#endif
)";

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // GL reports length 0 when there is no log, so at least one byte is kept. Otherwise the length
    // counts the closing NUL, which the loop below trims along with trailing newlines.
    std::string text(static_cast<size_t>(std::max(length, 1)), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) {
        text.pop_back();
    }
    return text;
}

// The vertex stage that sprites and unlit meshes share, for a text that gives only its fragment stage: it
// places `aPosition` by `uTransform` and hands the fragment stage `vTexCoord` and `vColor`.
constexpr std::string_view SharedVertexStage = R"(
uniform mat4 uTransform;
in vec3 aPosition;
in vec2 aTexCoord;
in vec4 aColor;
out vec2 vTexCoord;
out vec4 vColor;
void main() {
    vTexCoord = aTexCoord;
    vColor = aColor;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// Matches this exact text: a stage guarded in another way, such as `#if defined(VERTEX)`, is not
// seen, and the shared stage is used instead.
bool HasVertexStage(std::string_view source) {
    return source.find("#ifdef VERTEX") != std::string_view::npos;
}

// A compiled stage, deleted once the program holds it.
GLuint CompileStage(GLenum stage, std::string_view source, std::string& error) {
    std::string_view define = stage == GL_VERTEX_SHADER ? "#define VERTEX\n" : "#define FRAGMENT\n";
    // The version directive must precede the rest, so it goes first, then the define that selects
    // the stage. Lengths are passed because a `string_view` need not end in NUL; 16 is the version
    // line with its newline.
    std::array<const char*, 3> parts = {"#version 300 es\n", define.data(), source.data()};
    std::array<GLint, 3> lengths = {16, static_cast<GLint>(define.size()), static_cast<GLint>(source.size())};
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 3, parts.data(), lengths.data());
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        error = fmt::format("{} stage: {}", stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                            InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

/// The promise a fragment stage makes of where it is clear, and the uniform that gives its reach.
void ReadClearPromise(std::string_view source, bool& clear, std::string& reach) {
    constexpr std::string_view Promise = "#pragma clear_where_texture_is_clear";
    constexpr std::string_view Within = "_within";
    size_t at = source.find(Promise);
    clear = at != std::string_view::npos;
    reach.clear();
    if (!clear) {
        return;
    }
    std::string_view rest = source.substr(at + Promise.size());
    if (!rest.starts_with(Within)) {
        return;
    }
    rest.remove_prefix(Within.size());
    // For ` uBlur` and a newline, `begin` is 1 and `end` is 6, giving `uBlur`. A newline straight
    // after `_within` makes the two equal, which is rejected below.
    size_t begin = rest.find_first_not_of(" \t");
    size_t end =
        rest.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_", begin);
    if (begin == std::string_view::npos || begin == end) {
        // A reach not named is no promise.
        clear = false;
        return;
    }
    // When the name runs to the end of the text, `end` is `npos`, and `substr` cuts the oversized
    // count to what remains.
    reach = std::string(rest.substr(begin, end - begin));
}

} // namespace

std::optional<Shader> Shader::Compile(std::string_view source, std::string* error) {
    std::string message;
    GLuint vertex =
        CompileStage(GL_VERTEX_SHADER, HasVertexStage(source) ? source : SharedVertexStage, message);
    GLuint fragment = vertex != 0 ? CompileStage(GL_FRAGMENT_SHADER, source, message) : 0;
    if (vertex == 0 || fragment == 0) {
        // GL ignores zero, so this frees something only when the fragment stage was the one that
        // failed.
        glDeleteShader(vertex);
        if (error != nullptr) {
            *error = std::move(message);
        }
        return std::nullopt;
    }
    Shader shader;
    ReadClearPromise(source, shader.clearWhereTextureIsClear, shader.clearReachUniform);
    shader.program = glCreateProgram();
    glAttachShader(shader.program, vertex);
    glAttachShader(shader.program, fragment);
    // Attribute locations take effect at the next link, so they must be bound before it.
    glBindAttribLocation(shader.program, 0, "aPosition");
    glBindAttribLocation(shader.program, 1, "aTexCoord");
    glBindAttribLocation(shader.program, 2, "aColor");
    glLinkProgram(shader.program);
    // An attached stage is only flagged here; GL frees it once the program is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(shader.program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error != nullptr) {
            *error = fmt::format("linking: {}", InfoLog(shader.program, true));
        }
        // Returning destroys `shader`, whose destructor deletes the failed program.
        return std::nullopt;
    }
    GLint count = 0;
    glGetProgramiv(shader.program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        std::array<char, 256> name{};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(shader.program, static_cast<GLuint>(i), name.size(), &length, &size, &type,
                           name.data());
        std::string uniform(name.data(), static_cast<size_t>(length));
        // Arrays are reported as "name[0]"; they are set by their bare name.
        if (uniform.ends_with("[0]")) {
            uniform.resize(uniform.size() - 3);
        }
        // The location is asked for by the full reported name but stored under the trimmed one:
        // `uOffsets[0]` is found as `uOffsets`.
        shader.uniforms.emplace(uniform, glGetUniformLocation(shader.program, name.data()));
    }
    return shader;
}

Shader Shader::StandIn() {
    std::string error;
    std::optional<Shader> shader = Compile(StandInSource, &error);
    if (!shader) {
        // Only a driver without GLSL ES 3.00 gets here, and the display refuses such a driver.
        Log::Error("The stand-in shader does not compile: {}", error);
        // This object holds program 0: `Use` then binds no program, and every uniform lookup gives
        // -1.
        return Shader();
    }
    shader->standIn = true;
    return std::move(*shader);
}

Shader Shader::CompileOrStandIn(std::string_view source, std::string_view path) {
    std::string error;
    if (std::optional<Shader> shader = Compile(source, &error)) {
        return std::move(*shader);
    }
    Log::Error("Shader {}: {}", path, error);
    return StandIn();
}

Shader Shader::Load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("Shader {}: missing", path.string());
        return StandIn();
    }
    std::string source{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return CompileOrStandIn(source, path.string());
}

// The source is left with program 0, so its destructor deletes nothing.
Shader::Shader(Shader&& other) noexcept
    : program(std::exchange(other.program, 0)), standIn(other.standIn),
      clearWhereTextureIsClear(other.clearWhereTextureIsClear),
      clearReachUniform(std::move(other.clearReachUniform)), uniforms(std::move(other.uniforms)) {}

Shader& Shader::operator=(Shader&& other) noexcept {
    // Without this test a self-move would delete the very program it should keep.
    if (this != &other) {
        Release();
        program = std::exchange(other.program, 0);
        standIn = other.standIn;
        clearWhereTextureIsClear = other.clearWhereTextureIsClear;
        clearReachUniform = std::move(other.clearReachUniform);
        uniforms = std::move(other.uniforms);
    }
    return *this;
}

Shader::~Shader() {
    Release();
}

void Shader::Release() {
    if (program != 0) {
        glDeleteProgram(program);
        program = 0;
    }
}

int Shader::UniformLocation(std::string_view name) const {
    // The map's hash and comparison are transparent, so the view is looked up without building a
    // `std::string`. GL silently ignores a uniform set at location -1.
    auto found = uniforms.find(name);
    return found != uniforms.end() ? found->second : -1;
}

void Shader::Use() const {
    glUseProgram(program);
}

} // namespace Platform
