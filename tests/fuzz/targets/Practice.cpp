/*
 * Runs the server inside the process with a fixed seed and the caller's clock, and unpacks its
 * responses into single replies.
 */
#include "fuzz/targets/Practice.h"

#include "fuzz/Text.h"
#include "helpers/Json.h"
#include "helpers/Zlib.h"

namespace fuzz {

// The clock is captured by reference, so it must outlive the server.
Practice::Practice(const std::filesystem::path& content, const engine::Clock& clock,
                   const std::filesystem::path& database)
    : Service(
          {.database = database, .content = content, .preset = server::Preset::Veteran, .seed = 1, .clock = [&clock] {
             return clock.nowMs();
           }}) {}

// A body is the unpacked length, a space and a zlib stream of one batch, whose parts are c0, c1
// and so on.
std::vector<Json::Value> Practice::ask(std::string_view endpoint, std::string_view form) {
  const std::string body = serve("/q5serv/v4/" + std::string(endpoint), form).value();
  std::string_view stream = body;
  const auto length = static_cast<std::size_t>(takeNumber(stream));
  const Json::Value batch = kesh::parseJson(zlibUnpack(stream, length).value()).value();
  std::vector<Json::Value> replies(kesh::getInt(batch, "nums"));
  for (std::size_t part = 0; part < replies.size(); ++part) replies[part] = batch['c' + std::to_string(part)];
  return replies;
}

}  // namespace fuzz
