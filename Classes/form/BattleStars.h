#pragma once

#include <string>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace kesh {
struct FightScoreInfo;
}  // namespace kesh

/// The three stars that a battle's display lights as the base falls.
class BattleStars {
 public:
  static constexpr int kCount = 3;

  /// Lights star 1, 2 or 3 of a layout's row, and returns it.
  static engine::Sprite* light(const engine::Node& row, int number);

  void addStar();
  /// Gives the star for half the base, or else all three for the whole of it.
  void follow(float destroyRate);

  /// Holds the star sprites, tagged 1 to 3.
  engine::Sprite* row = nullptr;

 private:
  void showStars() const;

  int shown_ = 0;
  bool halfStarGiven_ = false;
};

/// The whole percent of the buildings destroyed: "53%" for 53 of 100, and "49%" for 499 of 1000. A score that counts
/// no buildings shows its rate.
std::string destructionText(const kesh::FightScoreInfo& score);
