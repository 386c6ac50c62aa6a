#pragma once

#include <json/value.h>

#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "server/Service.h"

namespace fuzz {

/// The practice server without its sockets. It makes veterans, and gives the same answers in every run.
class Practice : public server::Service {
 public:
  Practice(const std::filesystem::path& content, const engine::Clock& clock,
           const std::filesystem::path& database = ":memory:");

  /// The replies to a request. Throws when the server fails, or answers with what the game could not read.
  std::vector<Json::Value> ask(std::string_view endpoint, std::string_view form);
};

}  // namespace fuzz
