/*
 * Turns batches of quads into GL draw calls. beginFrame stores the view and clears; each draw then
 * uploads its vertices, picks a program by number of textures and draws the batch whole or run by
 * run. The two buffers and the attribute set-up from restoreContext stay bound, and draw relies on
 * that without binding them again. Programs are kept until the context is restored.
 */
#include "engine/backends/gl/GlRenderer.h"

#include <GLES2/gl2.h>

#include <bit>
#include <cstddef>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Fixed attribute locations: the pointers are set once per context and then serve every program,
// since programFor binds the same numbers before it links.
enum Attribute : GLuint { kPosition, kUv, kColor, kTexture };

constexpr char kVertexShader[] = R"(
attribute vec2 position;
attribute vec2 uv;
attribute vec4 color;
attribute float unit;
uniform vec2 designSize;
varying vec2 vUv;
varying vec4 vColor;
varying float vUnit;
void main() {
  gl_Position = vec4(position / designSize * 2.0 - 1.0, 0.0, 1.0);
  vUv = uv;
  vColor = color;
  vUnit = unit;
})";

/// Samplers cannot be indexed by a variable here, so the shader is a chain of tests. The bias keeps pictures that
/// are shown at half their size or more on their sharpest level.
std::string fragmentShader(std::size_t textureCount) {
  std::string source = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 vUv;
varying vec4 vColor;
varying float vUnit;
uniform sampler2D textures[)" +
                       std::to_string(textureCount) + "];\nvoid main() {\n";
  // For two textures this gives `if (vUnit < 0.5) ... else ...`. For one there is no test, so the
  // slot number in the vertices is ignored; draw counts on that when it binds each run's texture
  // to unit 0.
  for (std::size_t i = 0; i < textureCount; ++i) {
    const std::string unit = std::to_string(i);
    const bool last = i + 1 == textureCount;
    if (!last) source += "if (vUnit < " + unit + ".5) ";
    source += "gl_FragColor = vColor * texture2D(textures[" + unit + "], vUv, -0.5);\n" + (last ? "}" : "else ");
  }
  return source;
}

void attachShader(GLuint program, GLenum kind, const std::string& source) {
  const GLuint shader = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  glAttachShader(program, shader);
  glDeleteShader(shader);
}

// Any type but float is normalised, so a colour byte of 255 reaches the shader as 1.0. The offset
// counts within the buffer that is bound to GL_ARRAY_BUFFER at the time of the call.
void pointAttribute(Attribute attribute, GLint size, GLenum type, std::size_t offset) {
  glEnableVertexAttribArray(attribute);
  // NOLINTNEXTLINE(performance-no-int-to-ptr): GL takes an offset into the bound buffer as a pointer.
  glVertexAttribPointer(attribute, size, type, type != GL_FLOAT, sizeof(Vertex), reinterpret_cast<void*>(offset));
}

void createBuffers() {
  std::vector<GLushort> indices;
  for (std::size_t quad = 0; quad < Batch::kMaxQuads; ++quad) {
    // Quad 1 uses vertices 4 to 7 and gives 4, 5, 6, 4, 6, 7. Indices are 16 bits wide, so
    // kMaxQuads must not pass 16384.
    for (const std::size_t corner : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<GLushort>(quad * 4 + corner));
  }
  GLuint buffers[2];
  glGenBuffers(2, buffers);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[0]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::span(indices).size_bytes()), indices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
  pointAttribute(kPosition, 2, GL_FLOAT, offsetof(Vertex, position));
  pointAttribute(kUv, 2, GL_FLOAT, offsetof(Vertex, uv));
  pointAttribute(kColor, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
  pointAttribute(kTexture, 1, GL_FLOAT, offsetof(Vertex, texture));
}

// Draws the quads from `first` up to but not including `end`. The offset is in bytes: from quad 2
// it is 2 * 6 * 2 = 24.
void drawQuads(std::span<const TextureHandle> textures, std::size_t first, std::size_t end) {
  constexpr std::size_t kIndicesPerQuad = 6;
  for (std::size_t unit = 0; unit < textures.size(); ++unit) {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, textures[unit]);
  }
  // NOLINTNEXTLINE(performance-no-int-to-ptr): as for the attributes.
  const auto* offset = reinterpret_cast<void*>(first * kIndicesPerQuad * sizeof(GLushort));
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - first) * kIndicesPerQuad), GL_UNSIGNED_SHORT, offset);
}

bool mentions(GLenum subject, std::string_view word) {
  const auto* text = reinterpret_cast<const char*>(glGetString(subject));
  return text && std::string_view(text).find(word) != std::string_view::npos;
}

/// Left, bottom, width and height in whole pixels.
std::array<GLint, 4> toPixels(const Rect& rect) {
  // Edges are rounded, not sizes, so rectangles that share an edge still meet: from 0.4 to 1.6
  // gives left 0 and width 2, where rounding the width of 1.2 would give 1.
  const auto rounded = [](float value) { return static_cast<GLint>(std::lround(value)); };
  return {rounded(rect.minX()), rounded(rect.minY()), rounded(rect.maxX()) - rounded(rect.minX()),
          rounded(rect.maxY()) - rounded(rect.minY())};
}

}  // namespace

GlRenderer::GlRenderer()
    : mixesTextures_(!mentions(GL_RENDERER, "llvmpipe") && !mentions(GL_RENDERER, "softpipe") &&
                     !mentions(GL_RENDERER, "SwiftShader")) {
  restoreContext();
}

void GlRenderer::restoreContext() {
  // Names from a lost context mean nothing in the new one, so they are dropped without being
  // deleted, and programFor builds the programs again.
  programs_ = {};
  mipmapsAnySize_ = mentions(GL_EXTENSIONS, "GL_OES_texture_npot");
  createBuffers();
  glEnable(GL_BLEND);
  // Expects colours already multiplied by their alpha.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Rows come without padding; with GL's default of 4, a row of three 3-byte pixels, 9 bytes,
  // would be taken as 12.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glClearColor(0, 0, 0, 1);
}

TextureHandle GlRenderer::createTexture(const Image& image) {
  const bool hasAlpha = image.format == PixelFormat::RGBA8888 || image.format == PixelFormat::RGBA4444;
  const GLenum channels = hasAlpha ? GL_RGBA : GL_RGB;
  const GLenum type = image.format == PixelFormat::RGB565     ? GL_UNSIGNED_SHORT_5_6_5
                      : image.format == PixelFormat::RGBA4444 ? GL_UNSIGNED_SHORT_4_4_4_4
                                                              : GL_UNSIGNED_BYTE;
  // OpenGL ES 2.0 by itself allows mipmaps only when both sides are powers of two: 64 by 32 gets
  // them everywhere, 100 by 32 only with the extension.
  const bool mipmapped = mipmapsAnySize_ || (std::has_single_bit(static_cast<unsigned>(image.width)) &&
                                             std::has_single_bit(static_cast<unsigned>(image.height)));
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(channels), image.width, image.height, 0, channels, type,
               image.pixels.data());
  if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  if (glGetError() == GL_NO_ERROR) return texture;

  log("cannot make a texture of %d by %d", image.width, image.height);
  deleteTexture(texture);
  return 0;
}

void GlRenderer::deleteTexture(TextureHandle texture) { glDeleteTextures(1, &texture); }

void GlRenderer::beginFrame(const View& view) {
  view_ = view;
  std::apply(glViewport, toPixels(view.getViewport()));
  // glClear obeys the scissor, so one left by the last batch would keep the rest of the old frame.
  setScissor(std::nullopt);
  glClear(GL_COLOR_BUFFER_BIT);
}

void GlRenderer::draw(const Batch& batch) {
  setScissor(batch.scissor);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size_bytes()), batch.vertices.data(),
               GL_STREAM_DRAW);
  const Program& program = programFor(mixesTextures_ ? batch.textures.size() : 1);
  glUseProgram(program.name);
  glUniform2f(program.designSize, view_.getDesignSize().width, view_.getDesignSize().height);

  const std::size_t quads = batch.vertices.size() / 4;
  if (mixesTextures_) return drawQuads(batch.textures, 0, quads);
  const auto slotOf = [&batch](std::size_t quad) { return static_cast<std::size_t>(batch.vertices[quad * 4].texture); };
  // Only neighbours are joined, which keeps the drawing order: slots 0, 0, 1, 1, 0 make three
  // calls, for quads 0 to 1, 2 to 3 and 4.
  for (std::size_t first = 0, end = 0; first < quads; first = end) {
    while (end < quads && slotOf(end) == slotOf(first)) ++end;
    drawQuads(batch.textures.subspan(slotOf(first), 1), first, end);
  }
}

Image GlRenderer::readFrame() const {
  const Size size = view_.getFrameSize();
  Image image{static_cast<int>(size.width), static_cast<int>(size.height), PixelFormat::RGBA8888, {}};
  const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
  image.pixels.resize(stride * image.height);
  for (int row = 0; row < image.height; ++row) {
    // GL counts rows from the bottom and the image from the top, so in a frame 640 high, row 0 is
    // read from y = 639.
    glReadPixels(0, image.height - 1 - row, image.width, 1, GL_RGBA, GL_UNSIGNED_BYTE, &image.pixels[row * stride]);
  }
  return image;
}

const GlRenderer::Program& GlRenderer::programFor(std::size_t textureCount) {
  Program& program = programs_.at(textureCount);
  if (program.name) return program;

  program.name = glCreateProgram();
  attachShader(program.name, GL_VERTEX_SHADER, kVertexShader);
  attachShader(program.name, GL_FRAGMENT_SHADER, fragmentShader(textureCount));
  glBindAttribLocation(program.name, kPosition, "position");
  glBindAttribLocation(program.name, kUv, "uv");
  glBindAttribLocation(program.name, kColor, "color");
  glBindAttribLocation(program.name, kTexture, "unit");
  glLinkProgram(program.name);
  GLint linked = GL_FALSE;
  glGetProgramiv(program.name, GL_LINK_STATUS, &linked);
  ENGINE_ASSERT(linked);

  // Sampler i reads unit i, where drawQuads binds texture i. The values stay with the program, so
  // setting them once is enough.
  constexpr GLint kUnits[Batch::kMaxTextures] = {0, 1, 2, 3, 4, 5, 6, 7};
  glUseProgram(program.name);
  glUniform1iv(glGetUniformLocation(program.name, "textures"), static_cast<GLsizei>(textureCount), kUnits);
  program.designSize = glGetUniformLocation(program.name, "designSize");
  return program;
}

void GlRenderer::setScissor(const std::optional<Rect>& scissor) {
  if (!scissor) return glDisable(GL_SCISSOR_TEST);
  const Rect shown = scissor->intersection({{}, view_.getDesignSize()});
  const float scale = view_.getScale();
  glEnable(GL_SCISSOR_TEST);
  // glScissor counts from the corner of the frame, not of the viewport: at scale 2 with the
  // viewport at (0, 20), a clip at (10, 10) starts at pixel (20, 40).
  std::apply(glScissor, toPixels({shown.origin * scale + view_.getViewport().origin, shown.size * scale}));
}

}  // namespace engine
