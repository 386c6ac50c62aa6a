/*
 * A single table ties each prize type to its currency and its icon, so that showing and granting
 * know the same types; a new type needs only a row there.
 */
#include "form/Prize.h"

#include <algorithm>
#include <iterator>

#include "engine/scene/Sprite.h"
#include "form/FormHelpers.h"
#include "kesh/Game.h"
#include "kesh/data/Ids.h"
#include "kesh/state/LogicInfo.h"

using kesh::state;

namespace {

struct PrizeKind {
  std::string_view type;
  kesh::MoneyType money;
  const char* icon;
};

constexpr PrizeKind kPrizeKinds[] = {
    {"gem", kesh::MONEY_GEM, "map_Gems_icon"},
    {"gold", kesh::MONEY_GOLD, "map_Coins_icon"},
    {"oil", kesh::MONEY_OIL, "map_Elixir_icon"},
};

const PrizeKind* findKind(std::string_view type) {
  const PrizeKind* kind = std::ranges::find(kPrizeKinds, type, &PrizeKind::type);
  return kind == std::end(kPrizeKinds) ? nullptr : kind;
}

}  // namespace

bool showPrizeIcon(engine::Sprite& icon, std::string_view type) {
  const PrizeKind* kind = findKind(type);
  if (kind) icon.setFrame(frameNamed(kind->icon));
  return kind != nullptr;
}

void grantPrize(std::string_view type, int amount) {
  // An unknown type credits nothing, but the notification below goes out either way, so its
  // listeners must cope with an unchanged balance.
  if (const PrizeKind* kind = findKind(type)) state().chgMoney(kind->money, amount);
  state().onNotify(kesh::NOTIFY_USER_INFO);
}
