#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "support/Fakes.h"
#include "support/TempDir.h"

namespace support {

/// The engine with no renderer, its seams replaced, empty folders and a running scene of 960 by 640.
class EngineRig {
 public:
  static constexpr float kFrame = 1.0f / 60;

  EngineRig();
  ~EngineRig();

  /// Runs one frame, and moves the wall clock on by as much.
  void frame(float seconds = kFrame);
  /// Runs frames of 1/60 s for that long.
  void play(float seconds);

  void touch(engine::TouchPhase phase, engine::Point at, int id = 0);
  void tap(engine::Point at);
  /// At the node's centre, through the dispatcher.
  void tap(const engine::Node& node) { tap(node.worldBoundingBox().center()); }
  /// In ten steps of one frame each.
  void drag(engine::Point from, engine::Point to);

  /// Registers blank frames of this size under the names, as a sheet of its own; returns the first.
  engine::SpriteFrame* addFrames(const std::vector<std::string>& names, engine::Size size = {32, 32});
  /// Writes a bitmap font in which every ASCII character is 10 wide and a line 20 high.
  void addFont(const std::string& file);

  bool logged(std::string_view part) const;

  TempDir content;
  TempDir writable;
  FakeClock clock;
  FakeTransport transport;
  FakePlatform platform;
  FakeAudio audio;
  engine::RefPtr<engine::Scene> scene;
  std::vector<std::string> log;
  std::vector<std::string> complaints;  ///< The assertions and missing resources among the log's lines.

 private:
  double unspentMs_ = 0;
  int sheets_ = 0;
};

class EngineTest : public ::testing::Test, public EngineRig {};

/// The bytes of a PNG file of one colour.
std::string solidPng(int width, int height, engine::Color3 color = engine::kWhite, std::uint8_t alpha = 255);

}  // namespace support
