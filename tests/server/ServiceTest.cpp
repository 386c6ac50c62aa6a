/*
 * Turns a test's actions into the game's request forms and unpacks the answers. A request goes
 * from act or ask through send straight into Service::serve, without a socket, and its body comes
 * back as Replies. A Device carries the uid, session and handle that adopt took from its latest
 * login, and prefix puts them before the parameters, so a device must log in before it can act.
 */
#include "ServiceTest.h"

#include <zlib.h>

#include <algorithm>

namespace server {

// The body is the size of the JSON in decimal, a space, and a zlib stream. stoul stops at the
// space, and the size becomes the room that uncompress may fill. A body without a leading number
// throws here.
Replies::Replies(const std::string& body) {
  uLongf size = std::stoul(body);
  std::string json(size, '\0');
  const std::string stream = body.substr(body.find(' ') + 1);
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(json.data()), &size, reinterpret_cast<const Bytef*>(stream.data()),
                       stream.size()),
            Z_OK);
  const Json::Value batch = parseObject(json).value();
  for (int i = 0; i < batch["nums"].asInt(); ++i) replies_.push_back(batch[indexed("c", i)]);
}

std::vector<Json::Value> Replies::all(const std::string& name) const {
  std::vector<Json::Value> found = replies_;
  std::erase_if(found, [&](const Json::Value& reply) { return reply["cid"] != name; });
  return found;
}

Json::Value Replies::operator[](const std::string& name) const {
  const auto found = std::ranges::find_if(replies_, [&](const Json::Value& reply) { return reply["cid"] == name; });
  return found == replies_.end() ? Json::Value() : *found;
}

std::vector<std::string> Replies::names() const {
  std::vector<std::string> names;
  for (const Json::Value& reply : replies_) names.push_back(reply["cid"].asString());
  return names;
}

// A repeat is told by `errmsg`, which is looked at first; other refusals carry their kind as a
// number in `err`.
std::optional<Refusal::Kind> Replies::refusal() const {
  if (!(*this)["errmsg"].isNull()) return Refusal::Repeated;
  if ((*this)["err"].isNull()) return std::nullopt;
  return static_cast<Refusal::Kind>((*this)["err"]["msgid"].asInt());
}

void Device::adopt(const Replies& replies) {
  login = replies;
  const Json::Value player = replies["userinfo"];
  uid = player["uid"].asInt();
  sid = player["sessionid"].asInt();
  handle = player["handle"].asString();
}

std::string Device::prefix() const { return text("uid=", uid, "&sid=", sid, "&handle=", handle, "&zlib=1&"); }

// Looks in the latest login, so a building placed since then is not found until the device logs in
// again. Too few of that kind makes at() throw.
Json::Value Device::building(int kind, std::size_t which) const {
  std::vector<Json::Value> found = login->all("building");
  std::erase_if(found, [&](const Json::Value& building) { return kindOf(building["bid"].asInt()) != kind; });
  return found.at(which);
}

std::string Device::cellOf(int kind, std::size_t which) const {
  const Json::Value found = building(kind, which);
  return text("x=", found["x"].asInt(), "&y=", found["y"].asInt());
}

// The old service is destroyed first, as the assignment alone would construct the new one while
// the old still lived on the same database. The clock reads `now` at each call and turns seconds
// into milliseconds, so tests move time by changing that field.
void ServiceTest::start(Preset preset) {
  service.reset();
  service = std::make_unique<Service>(Options{.database = folder.path() / "state.db",
                                              .content = TOVRA_CONTENT_DIR,
                                              .preset = preset,
                                              .seed = 1,
                                              .clock = [this] { return now * 1000; }});
}

Replies ServiceTest::send(const std::string& endpoint, const std::string& form) {
  return Replies(service->serve("/q5serv/v4/" + endpoint + ".php", form).value());
}

Replies ServiceTest::ask(const Device& device, const std::string& endpoint, const std::string& parameters) {
  return send(endpoint, text(device.prefix(), parameters, "&systime=", now));
}

Replies ServiceTest::act(const Device& device, const std::string& endpoint, const std::string& parameters) {
  Replies replies = ask(device, endpoint, parameters);
  EXPECT_EQ(replies.refusal(), std::nullopt) << parameters << replies["err"] << replies["errmsg"];
  return replies;
}

void ServiceTest::connect(Device& device) {
  // A new device sends uid 0; adopt then stores the uid that the server gave, and later logins
  // send that one.
  device.adopt(send("userctrl3", text("zlib=1&ctrl=15&deviceid=", device.id, "&uid=", device.uid)));
}

void ServiceTest::logIn(Device& device) {
  connect(device);
  act(device, "mailctrl", "ctrl=3");
}

Device ServiceTest::registered(const std::string& id) {
  Device device{id};
  logIn(device);
  return device;
}

// Reads the database file through a Store of its own, then blanks the fields that a login alone
// changes, so that two snapshots can be compared as text.
std::string ServiceTest::snapshot(const Device& device) {
  Player player = Store(folder.path() / "state.db").player(device.uid).value();
  player.sessions.clear();
  player.lastLogin = player.lastSeen = 0;
  player.presence = Player::AtHome;
  player.actedSinceLogin = false;
  return toDocument(player);
}

}  // namespace server
