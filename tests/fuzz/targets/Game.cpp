/*
 * Runs the whole game from a script in which each line is a server reply or a step such as a tap
 * or a wait. While frames run, the game's requests are taken from the transport, given an empty
 * answer and kept in `unserved_`. play() leaves them there, whereas playServed() has serve() fetch
 * real replies from the practice server and hand them to the game in a later message. All of this
 * draws on `framesLeft_`, which the entry points refill.
 */
#include "fuzz/targets/Game.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <utility>

#include "GameWorld.h"
#include "HelloWorld.h"
#include "NativeEntry.h"
#include "Utils/codec/Url.h"
#include "driver/Locator.h"
#include "fuzz/Text.h"
#include "helpers/Json.h"
#include "helpers/TextHelpers.h"
#include "helpers/Zlib.h"
#include "kesh/data/Ids.h"
#include "kesh/net/HttpClient.h"
#include "kesh/shell/ImgMgr.h"
#include "kesh/state/LogicInfo.h"

namespace fuzz {
namespace {

using kesh::HttpClient;

/// Long frames, since an input's cost is its number of frames.
constexpr int kFrameMs = 100;
// At 100 ms a frame this is 30 seconds of game time. A step still runs one frame after the budget
// is spent.
constexpr int kFramesPerInput = 300;
const engine::Rect kWithinScrolling({-2000, -2000}, {5000, 5000});

/// Keeps a seed short: of a list's rows, and of the buildings of one kind, only the first few.
class Thinner {
 public:
  // Counts replies by cid and kind, with decorations and obstacles sharing kind 0. Of walls and of
  // replies whose bid is 0 the fifth is the first to go, of other buildings the second.
  bool keeps(const Json::Value& reply) {
    const int bid = kesh::getInt(reply, "bid");
    const int kind = kesh::isDecoration(bid) || kesh::isObstacle(bid) ? 0 : kesh::kindOf(bid);
    return ++seen_[{kesh::getString(reply, "cid"), kind}] <= (bid == 0 || kesh::isWall(bid) ? 4 : 1);
  }

 private:
  std::map<std::pair<std::string, int>, int> seen_;
};

// Spells packed records out as text, which receiveBatch() packs again.
std::string lineOf(Json::Value reply) {
  for (const char* record : {"result", "detail"}) {
    if (reply.isMember(record)) reply[record] = spellRecord(reply[record].asString());
  }
  std::string line = kesh::writeJson(reply);
  line.pop_back();
  return line;
}

}  // namespace

Game::Game(const std::filesystem::path& contentPath) : server_(contentPath, clock) {
  engine::setLogSink([](engine::LogKind, const std::string&) {});
  engine::files().setContentPath(contentPath);
  platform.results["getDeviceId"] = std::string("fuzz");
  // A fixed seed, so that the drand48 family yields the same numbers in every run.
  srand48(1);
  native::init(960, 640);
  passVersionCheck();
  transport.sockets.back()->events.opened();
  // Replaces what the server said at the first start, so later restarts get this one line. The key
  // has the form that serve() builds: endpoint, space, ctrl.
  answers_["verctrl2.php 7"] = {R"({"cid":"ver","verok":1})"};
  // Once here, or in every input that opens a form or drops a troop.
  for (const std::string& row : split(engine::files().read("imgmgr.csv").value(), "\n")) {
    kesh::ImgMgr::getSingleton()->addSpriteFrames(row.substr(0, row.find(',')));
  }
}

void Game::restart() {
  constexpr int kLongAbsence = 100;
  stayAway(kLongAbsence);
  // The game does not start over while it waits for the store, which here never answers.
  kesh::LogicInfo::getSingleton()->purchasingId = -1;
  HelloWorld::showEx();
  // Otherwise serve() would answer the last input's requests during the new version check.
  unserved_.clear();
  passVersionCheck();
}

void Game::passVersionCheck() {
  framesLeft_ = kFramesPerInput;
  while (!kesh::LogicInfo::getSingleton()->versionChecked) {
    if (framesLeft_ <= 0) throw std::runtime_error("the game does not start");
    wait(kFrameMs);
    serve();
  }
}

void Game::logIn() {
  // A reply from before the restart may have passed the version check while the sheets are still loading.
  for (int frames = 0; !GameWorld::current(); ++frames) {
    // playServed() refills `framesLeft_` in each round, so this loop needs a count of its own.
    if (frames == kFramesPerInput) throw std::runtime_error("the login does not lead to the base");
    playServed("wait 100", true);
  }
  playServed("wait 300", true);
}

// Replies on consecutive lines reach the game as one message, sent when the next step comes. The
// added wait delivers a batch that ends the input.
void Game::play(std::string_view lines) {
  framesLeft_ = kFramesPerInput;
  std::vector<std::string> batch;
  for (const std::string& line : split(std::string(lines) + "\nwait 300", "\n")) {
    if (line.starts_with('{')) {
      batch.push_back(line);
      continue;
    }
    receiveBatch(std::exchange(batch, {}));
    step(line);
  }
}

std::string Game::playServed(std::string_view lines, bool strict) {
  framesLeft_ = kFramesPerInput;
  std::string transcript;
  for (const std::string& line : split(lines, "\n")) {
    if (!step(line) && strict) throw std::runtime_error("cannot " + line);
    // An answer can lead the game to further requests, hence the loop. Replies land right after
    // the step that caused them, so play() can repeat the transcript without a server.
    transcript += line + '\n';
    while (!unserved_.empty() && framesLeft_ > 0) transcript += serve();
  }
  return transcript;
}

bool Game::step(std::string_view line) {
  if (line.starts_with('{')) {
    receiveBatch({std::string(line)});
    return true;
  }
  const std::string verb = takeWord(line);
  if (verb == "tap") return tap(line);
  if (verb == "press") pressButton(takeNumber(line));
  if (verb == "wait") wait(takeNumber(line));
  if (verb == "away") stayAway(takeNumber(line));
  if (verb == "hear") hear(line);
  // The body is URL-encoded, so that one line can hold any bytes, even line breaks.
  if (verb == "body") receive(kesh::UrlDecode(line));
  return true;
}

bool Game::tap(std::string_view place) {
  engine::Point point;
  try {
    point = driver::locate(place);
  } catch (const std::exception&) {
    return false;
  }
  // The base scrolls, so its cells and buildings may lie off the screen; anything else must be on
  // it.
  const bool inBase = place.starts_with("cell:") || place.starts_with("building:");
  if (!(inBase ? kWithinScrolling.contains(point) : driver::isOnScreen(point))) return false;
  touch(engine::TouchPhase::Began, point);
  wait(0);
  touch(engine::TouchPhase::Ended, point);
  wait(kFrameMs);
  return true;
}

// Any number picks a button: with three of them, 7 presses index 1. The stable sort keeps buttons
// of equal priority in the order found.
void Game::pressButton(int number) {
  std::vector<engine::Node*> buttons = driver::findNodes("ControlButton");
  const auto priorityOf = [](engine::Node* button) { return static_cast<engine::Layer*>(button)->getTouchPriority(); };
  std::ranges::stable_sort(buttons, {}, priorityOf);
  if (buttons.empty()) return;
  EngineRig::tap(*buttons[static_cast<std::size_t>(number) % buttons.size()]);
  wait(kFrameMs);
}

// Runs at least one frame, even for 0. A wait of 250 takes frames of 100, 100 and 50 ms.
void Game::wait(int ms) {
  constexpr int kLongestMs = 8000;
  ms = std::clamp(ms, 0, kLongestMs);
  do {
    frame(static_cast<float>(std::min(ms, kFrameMs)) / 1000);
    // The player has quit.
    if (engine::director().hasEnded()) std::_Exit(EXIT_SUCCESS);
    takeRequests();
  } while (--framesLeft_ > 0 && (ms -= kFrameMs) > 0);
}

void Game::stayAway(int seconds) {
  constexpr int kLongest = 30 * 24 * 3600;
  engine::Application::current()->didEnterBackground();
  // In 64 bits, since 30 days are 2,592,000,000 ms, more than a 32-bit int holds.
  clock.advanceMs(std::int64_t{1000} * std::clamp(seconds, 0, kLongest));
  engine::Application::current()->willEnterForeground();
  wait(kFrameMs);
}

void Game::hear(std::string_view message) {
  transport.sockets.back()->events.received(std::string(message));
  wait(0);
}

// Answers a request made just for this body. Older requests are taken first, or the body would go
// to one of them.
void Game::receive(std::string body) {
  takeRequests();
  HttpClient::getSingleton()->doHttpRequestPost("keeplive.php", "ctrl=1", true, false, true);
  transport.respond(std::move(body));
  wait(0);
}

// Two replies become a cmbmsg with nums 2 and the members c0 and c1. A broken one among several is
// left out while nums still counts it; a broken one alone is sent as it is.
void Game::receiveBatch(const std::vector<std::string>& replies) {
  if (replies.empty()) return;
  std::string text = R"({"cid":"cmbmsg","nums":)" + std::to_string(replies.size());
  for (std::size_t part = 0; part < replies.size(); ++part) {
    // One reply that is no JSON would take the others with it.
    const std::string reply = packRecords(replies[part]);
    if (replies.size() == 1 || kesh::parseJson(reply)) text += ",\"c" + std::to_string(part) + "\":" + reply;
  }
  text += '}';
  receive(std::to_string(text.size()) + ' ' + zlibPack(text));
}

void Game::takeRequests() {
  while (transport.unanswered() > 0) {
    // The unanswered calls are the last ones, so this is the oldest: with 5 calls and 2
    // unanswered, index 3.
    unserved_.push_back(transport.calls[transport.calls.size() - transport.unanswered()]);
    // A length that is out of range queues no reply, which would hold up the next for a frame.
    transport.respond("-1 ");
    engine::runPostedTasks();
  }
}

std::string Game::serve() {
  const bool thinned = kesh::LogicInfo::getSingleton()->versionChecked;
  std::string transcript;
  // Emptied before the loop, because receiveBatch() runs frames that add new requests to
  // `unserved_`.
  for (const engine::HttpCall& call : std::exchange(unserved_, {})) {
    const std::string endpoint = call.url.substr(call.url.rfind('/') + 1);
    // The size of the literal counts its terminating null, which makes 6, the length of "&ctrl=".
    const int ctrl = parseInt(call.body.substr(call.body.find("&ctrl=") + std::size("ctrl=")));
    const auto [answer, isNew] = answers_.try_emplace(endpoint + ' ' + intToString(ctrl));
    std::vector<std::string>& lines = answer->second;
    Thinner thinner;
    for (const Json::Value& reply : isNew ? server_.ask(endpoint, call.body) : std::vector<Json::Value>()) {
      if (!thinned || thinner.keeps(reply)) lines.push_back(lineOf(reply));
    }
    receiveBatch(lines);
    // The wait ends the batch when play() reads this, so the replies to two requests stay two
    // messages.
    if (!lines.empty()) transcript += join(lines, "\n") + "\nwait 0\n";
  }
  return transcript;
}

}  // namespace fuzz
