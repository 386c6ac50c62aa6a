#pragma once

#include <json/forwards.h>

#include <cstdint>
#include <vector>

namespace kesh {

/// The rolls that decide a battle. They are a plain counter that restarts with every battle, so a replay draws the
/// same.
class RandMgr {
 public:
  static RandMgr* getSingleton();

  void initRandWar();
  /// Steps the counter and gives it modulo n.
  int randWar(int n);

  /// Takes the numbers of a "userrand" reply.
  void init(const Json::Value& reply);
  /// The next of the server's numbers, modulo n; 0 when there are none. Battles do not draw from these.
  int rand(int n);

  std::vector<int> randList;
  int randcur = 0;

 private:
  std::uint32_t warRand_ = 0;
  std::uint32_t warStep_ = 0;
};

}  // namespace kesh
