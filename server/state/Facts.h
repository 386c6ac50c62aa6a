#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "server/state/Store.h"
#include "server/world/Tables.h"

namespace server {

/// See `PracticeServer::fact`.
std::optional<int64_t> factOf(Player& player, std::string_view name, Store& store, const Tables& tables, Seconds now);

}  // namespace server
