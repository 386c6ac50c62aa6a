#include "fuzz/Target.h"
#include "fuzz/targets/Game.h"

namespace fuzz {
namespace {

/// Server replies and socket messages, between the steps of a player who is at home.
class GameTarget : public Target {
 public:
  explicit GameTarget(const std::filesystem::path& content) : game_(content) { game_.logIn(); }

  std::string makeSeed(std::string_view paragraph) override { return game_.playServed(paragraph, /*strict=*/true); }

  void run(std::string_view input) override {
    game_.play(input);
    game_.restart();
    game_.logIn();
  }

 private:
  Game game_;
};

}  // namespace

std::unique_ptr<Target> makeGameTarget(const std::filesystem::path& content) {
  return std::make_unique<GameTarget>(content);
}

}  // namespace fuzz
