/*
 * Gives a test an engine with its own clock, files, transport, platform and audio, all held by the
 * rig. The constructor plugs them in and starts an empty scene, and the destructor unplugs them.
 * Time moves only through frame(), which the longer helpers call, so a test decides how far the
 * game gets. Art and fonts are written as small files into the content folder and take the
 * engine's normal loading path.
 */
#include "support/EngineTest.h"

#include <algorithm>
#include <cmath>

namespace support {

using engine::Point;
using engine::TouchPhase;

EngineRig::EngineRig() {
  engine::setLogSink([this](engine::LogKind kind, const std::string& line) {
    log.push_back(line);
    // Whatever is not a plain message goes into both lists.
    if (kind != engine::LogKind::Message) complaints.push_back(line);
  });
  engine::files().setContentPath(content.path());
  engine::files().setWritablePath(writable.path());
  engine::setWallClock(&clock);
  engine::setTransport(&transport);
  engine::setPlatform(&platform);
  engine::audio().setDevice(&audio);

  // A battle that a test left unfinished leaves the engine in its fixed steps.
  engine::scheduler().setFixedStep(0);
  scene = engine::Scene::create();
  engine::director().runScene(scene);
  // A frame of no length lets the director take up the scene without moving the clock.
  frame(0);
}

// The engine holds plain pointers to the rig's members, and the log sink captures the rig, so all
// are withdrawn before the members go.
EngineRig::~EngineRig() {
  engine::audio().setDevice(nullptr);
  engine::setPlatform(nullptr);
  engine::setTransport(nullptr);
  engine::setWallClock(nullptr);
  engine::setLogSink({});
}

void EngineRig::frame(float seconds) {
  // The clock takes whole milliseconds, so the rest is carried over. Three frames of 1/60 s
  // advance it by 17, 16 and 17, exactly 50 in all. It moves before the update, so code in the
  // frame sees the new time.
  unspentMs_ += seconds * 1000.0;
  const auto whole = std::llround(unspentMs_);
  unspentMs_ -= static_cast<double>(whole);
  clock.advanceMs(whole);
  engine::director().update(seconds);
}

void EngineRig::play(float seconds) {
  // Rounded, so that a quotient such as 29.999 still gives 30 frames.
  for (auto frames = std::lround(seconds / kFrame); frames > 0; --frames) frame();
}

void EngineRig::touch(TouchPhase phase, Point at, int id) {
  const engine::TouchInput input{id, at};
  engine::touchDispatcher().dispatch(phase, {&input, 1});
}

void EngineRig::tap(Point at) {
  touch(TouchPhase::Began, at);
  touch(TouchPhase::Ended, at);
}

void EngineRig::drag(Point from, Point to) {
  constexpr int kSteps = 10;
  touch(TouchPhase::Began, from);
  for (int step = 1; step <= kSteps; ++step) {
    // The tenth move lands on the target itself, so lifting the finger there adds no further
    // movement.
    touch(TouchPhase::Moved, from + (to - from) * static_cast<float>(step) / kSteps);
    frame();
  }
  touch(TouchPhase::Ended, to);
}

// The frames all share one rectangle of one image. The list must not be empty, as the first name
// is looked up for the result.
engine::SpriteFrame* EngineRig::addFrames(const std::vector<std::string>& names, engine::Size size) {
  const int width = static_cast<int>(size.width);
  const int height = static_cast<int>(size.height);
  const std::string sides = std::to_string(width) + ',' + std::to_string(height);
  const std::string frame = "<dict><key>rect</key><string>0,0," + sides +
                            "</string><key>offset</key><string>0,0</string><key>size</key><string>" + sides +
                            "</string></dict>";
  std::string list = "<plist><dict><key>frames</key><dict>";
  for (const std::string& name : names) list.append("<key>").append(name).append("</key>").append(frame);
  // A new number for each call keeps a later sheet from overwriting the files of an earlier one.
  const std::string sheet = "sheet" + std::to_string(++sheets_);
  content.write(sheet + ".plist", list + "</dict></dict></plist>");
  content.write(sheet + ".png", solidPng(width, height));
  engine::frameCache().addSheet(content.path() / (sheet + ".plist"),
                                engine::textureCache().addImage(content.path() / (sheet + ".png")));
  return engine::frameCache().find(names.front());
}

void EngineRig::addFont(const std::string& file) {
  std::string font = "info size=20\ncommon lineHeight=20\npage file=\"page.png\"\nchars count=95\n";
  // Space to tilde is codes 32 to 126, the 95 characters that the header announces.
  for (int character = ' '; character <= '~'; ++character) {
    font += "char id=" + std::to_string(character) + " x=0 y=0 width=10 height=20 xoffset=0 yoffset=0 xadvance=10\n";
  }
  content.write(file, font);
  // The page goes beside the font file, so Font/a.fnt gets Font/page.png.
  content.write(std::filesystem::path(file).replace_filename("page.png"), solidPng(10, 20));
}

bool EngineRig::logged(std::string_view part) const {
  return std::ranges::any_of(log, [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

std::string solidPng(int width, int height, engine::Color3 color, std::uint8_t alpha) {
  engine::Image image{width, height, engine::PixelFormat::RGBA8888, {}};
  // Four bytes a pixel in RGBA order, so 10 by 20 makes 800 bytes.
  for (int i = 0; i < width * height; ++i) image.pixels.insert(image.pixels.end(), {color.r, color.g, color.b, alpha});
  return engine::encodePng(image);
}

}  // namespace support
