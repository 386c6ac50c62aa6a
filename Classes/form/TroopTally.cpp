/*
 * Puts a count and stars on a troop's picture in one call. The picture is looked up first, and
 * without it the function gives null before any node is created.
 */
#include "form/TroopTally.h"

#include "engine/scene/Label.h"
#include "helpers/TextHelpers.h"
#include "kesh/data/Ids.h"
#include "kesh/shell/ImgMgr.h"

engine::Sprite* makeTroopTally(int troopId, int count, float countScale) {
  const kesh::ImgMgr& images = *kesh::ImgMgr::getSingleton();
  engine::SpriteFrame* picture = images.findFrame(formatString("player1_%d", kesh::kindOf(troopId)));
  if (!picture) return nullptr;
  auto* card = engine::Sprite::createWithFrame(picture);
  card->setAnchorPoint({0, 0});
  if (kesh::isHeroId(troopId)) return card;

  auto* label = engine::BitmapLabel::create(formatString("x%d", count), "Font/tbFont_b.fnt");
  label->setAnchorPoint({0, 0.5f});
  label->setPosition(11, 25);
  label->setScale(countScale);
  card->addChild(label);

  // The id may come from another player, and only its last digit counts.
  for (int i = 0; i < troopId % 10; ++i) {
    auto* star = engine::Sprite::createWithFrame(images.getFrame("player_star"));
    // Stars stand 17 apart: an id that ends in 3 has them at x 18, 35 and 52, and one that ends in
    // 0 has none.
    star->setPosition(17 * i + 18, 50);
    card->addChild(star, 10);
  }
  return card;
}
