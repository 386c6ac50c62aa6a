#pragma once

#include "Utils/ui/MemberBinder.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSliceSprite.h"

namespace kesh {
struct UserInfo;
}

/// What the displays of the own and of a visited base have in common: whose base it is, and the own money.
struct StatusPanel {
  MemberBinder& bindTo(MemberBinder& binder);

  /// Level and trophies.
  void showStanding(const kesh::UserInfo& player) const;
  void showMoney(const kesh::UserInfo& player) const;

  engine::TrueTypeLabel* playerName = nullptr;
  engine::BitmapLabel* playerLevel = nullptr;
  engine::BitmapLabel* playerCup = nullptr;
  engine::BitmapLabel* goldCurNums = nullptr;
  engine::BitmapLabel* goldMaxNums = nullptr;
  engine::BitmapLabel* elixirCurNums = nullptr;
  engine::BitmapLabel* elixirMaxNums = nullptr;
  engine::BitmapLabel* gemNums = nullptr;
  engine::NineSliceSprite* progressGold = nullptr;
  engine::NineSliceSprite* progressElixir = nullptr;
};
