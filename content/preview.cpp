// Draws one built layout into a PNG file, without the game.

#include <CLI/CLI.hpp>
#include <iostream>

#include "engine/Engine.h"
#include "engine/backends/gl/GlRenderer.h"
#include "engine/backends/gl/OffscreenContext.h"

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 640;
constexpr float kFrameSeconds = 1.0F / 60;
constexpr engine::Color3 kGrass{111, 174, 74};

int fail(const std::string& message) {
  std::cerr << "tovra-preview: " << message << '\n';
  return 1;
}

/// A layout that is smaller than the screen, such as a list row, goes in the middle.
void show(engine::Node* layout) {
  const engine::Size screen(kWidth, kHeight);
  auto* scene = engine::Scene::create();
  scene->addChild(engine::LayerColor::create(kGrass, 255));
  if (layout->getPosition() == engine::Point())
    layout->setPosition(screen.center() - layout->getContentSize().center());
  scene->addChild(layout);
  engine::director().runScene(scene);
}

}  // namespace

int main(int argc, char** argv) try {
  std::string name;
  std::string picture;
  std::string content = TOVRA_CONTENT_DIR;
  float seconds = 1;
  CLI::App app("Draws one layout into a PNG file.", "tovra-preview");
  app.add_option("layout", name, "The layout's name, such as kit_sampler")->required();
  app.add_option("picture", picture, "The PNG file to write")->required();
  app.add_option("--content", content, "The built content")->check(CLI::ExistingDirectory);
  app.add_option("--after", seconds, "How long its default timeline has run, in seconds")->check(CLI::Range(0, 60));
  app.failure_message(
      [](const CLI::App*, const CLI::Error& error) { return std::string("tovra-preview: ") + error.what() + '\n'; });
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // Only --help ends well; any other fault of the command line is a usage error, 2 as for every program here.
    return app.exit(error) == 0 ? 0 : 2;
  }

  const auto context = engine::OffscreenContext::create(kWidth, kHeight);
  if (!context) return fail("this machine has no OpenGL ES driver");
  engine::GlRenderer renderer;
  engine::setRenderer(&renderer);
  engine::files().setContentPath(content);

  const engine::Layout layout = engine::loadLayout("ccb/" + name, nullptr, {kWidth, kHeight});
  if (layout.root != nullptr) {
    show(layout.root);
    for (float played = 0; played <= seconds; played += kFrameSeconds) engine::director().update(kFrameSeconds);
    engine::director().draw();
  }
  engine::setRenderer(nullptr);
  if (layout.root == nullptr) return fail("cannot load the layout " + name);
  return engine::replaceFile(picture, engine::encodePng(renderer.readFrame())) ? 0 : fail("cannot write " + picture);
} catch (const std::exception& error) {
  return fail(error.what());
}
