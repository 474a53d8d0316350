#include "engine/drawing/shader_set.h"

#include "engine/platform/platform.h"

#include <GLES3/gl3.h>
#include <fmt/core.h>

#include <array>

namespace Kovalt::inline Engine {
namespace {

// Textures are uploaded with their top row first, so v is turned over.
constexpr std::string_view vertexShader = R"(#version 300 es
layout(location = 0) in vec2 inPosition;
layout(location = 1) in vec4 inColor;
layout(location = 2) in vec2 inUv0;
layout(location = 3) in vec2 inUv1;
out vec4 color;
out vec2 mainPoint;
out vec2 secondPoint;
out vec2 uv1;
void main() {
    gl_Position = vec4(inPosition, 0.0, 1.0);
    color = inColor;
    mainPoint = vec2(inUv0.x, 1.0 - inUv0.y);
    secondPoint = vec2(inUv1.x, 1.0 - inUv1.y);
    uv1 = inUv1;
})";

constexpr std::string_view fragmentHead = R"(#version 300 es
precision highp float;
uniform highp sampler2D mainTexture;
uniform highp sampler2D secondTexture;
in vec4 color;
in vec2 mainPoint;
in vec2 secondPoint;
in vec2 uv1;
out vec4 result;
)";

constexpr std::string_view flat = "result = color;";

constexpr std::string_view textured = "result = color * texture(mainTexture, mainPoint);";

constexpr std::string_view cutOut = R"(
    if (texture(mainTexture, mainPoint).a < uv1.x)
        discard;
    result = color;)";

constexpr std::string_view patterned =
    "result = color * texture(mainTexture, mainPoint) * texture(secondTexture, secondPoint);";

constexpr std::string_view framed = R"(
    vec4 filling = texture(mainTexture, mainPoint);
    vec4 frame = texture(secondTexture, secondPoint);
    result = color * (uv1.x < 0.0 ? filling : frame);)";

// The edge fades over one pixel of the screen. That is measured on the coordinates, because the
// field's own slope vanishes in a thin stroke. The fade stops short of a field of 0, or the whole
// quad of a tiny glyph would show, and it spans a few of the field's steps, or a huge one would be
// rough.
constexpr std::string_view distanceField = R"(
    vec2 texel = mainPoint * vec2(textureSize(mainTexture, 0));
    float texelsPerPixel = length(vec4(dFdx(texel), dFdy(texel))) * sqrt(0.5);
    float fade = max(min(texelsPerPixel * uv1.y, 2.0 * uv1.x), 4.0 / 255.0);
    result = color * clamp((texture(mainTexture, mainPoint).r - uv1.x) / fade + 0.5, 0.0, 1.0);)";

std::string_view FragmentBody(const DrawState& state) {
    if (state.stencil == StencilUse::Mark)
        return cutOut;
    if (state.stencil == StencilUse::Erase)
        return flat;
    switch (state.shading) {
    case Shading::Patterned: return patterned;
    case Shading::Framed: return framed;
    case Shading::DistanceField: return distanceField;
    case Shading::Plain: break;
    }
    return state.mainTexture ? textured : flat;
}

void Attach(GLuint program, GLenum stage, std::string_view source) {
    const GLuint shader = glCreateShader(stage);
    const GLchar* const text = source.data();
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);
}

GLuint Link(std::string_view fragmentBody) {
    const GLuint program = glCreateProgram();
    Attach(program, GL_VERTEX_SHADER, vertexShader);
    Attach(program, GL_FRAGMENT_SHADER,
           fmt::format("{}void main() {{ {} }}", fragmentHead, fragmentBody));
    glLinkProgram(program);

    GLint isLinked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
    if (!isLinked) {
        std::array<GLchar, 512> log{};
        glGetProgramInfoLog(program, log.size(), nullptr, log.data());
        glDeleteProgram(program);
        throw PlatformError(fmt::format("The graphics driver refuses a shader. ({})", log.data()));
    }
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "secondTexture"), 1);
    return program;
}

} // namespace

void ShaderSet::Use(const DrawState& state) {
    const std::string_view body = FragmentBody(state);
    unsigned& program = programs[body];
    if (!program)
        program = Link(body);
    glUseProgram(program);
}

} // namespace Kovalt::inline Engine
