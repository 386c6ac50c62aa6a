#include <algorithm>

#include "fuzz/Target.h"
#include "fuzz/Text.h"
#include "helpers/TextHelpers.h"
#include "support/BattleRig.h"

namespace fuzz {
namespace {

/// A battle log, played to its end. Its lines are "init" and "event", each with the six integers of a record. "counts"
/// replaces the header's two, and "wire" the whole text.
class ReplayTarget : public Target {
 public:
  ReplayTarget() {
    engine::setLogSink([](engine::LogKind, const std::string&) {});
  }

  /// A paragraph is the seed of a skirmish, or an input as it is.
  std::string makeSeed(std::string_view paragraph) override {
    if (parseInt(paragraph) == 0) return std::string(paragraph);
    rig_.fight(support::planSkirmish(static_cast<std::uint32_t>(parseInt(paragraph))));
    const kesh::FightLog& log = rig_.logic.fightLog;
    return linesOf("init", log.initRecords()) + linesOf("event", log.ctrlRecords());
  }

  void run(std::string_view input) override {
    // Frames of a slow device at the highest speed, for the length of a battle and a little more.
    constexpr int kSpeed = 4;
    constexpr float kFrameSeconds = 0.05f;
    constexpr int kFrames = 1000;
    rig_.beginReplay(wireOf(input), kSpeed);
    for (int frame = 0; frame < kFrames && !rig_.logic.fightStopped; ++frame) rig_.frame(kFrameSeconds);
    rig_.play(0.2f);
    rig_.logic.stopReplay();
    rig_.frame();
  }

 private:
  static std::string linesOf(const char* verb, std::span<const kesh::FightCtrl> records) {
    std::string lines;
    for (const auto& [kind, id, time, param1, param2, param3] : records) {
      lines += formatString("%s %d %d %d %d %d %d\n", verb, static_cast<int>(kind), id, time, param1, param2, param3);
    }
    return lines;
  }

  static std::string wireOf(std::string_view input) {
    constexpr int kFields = 6;
    std::vector<std::string> inits;
    std::vector<std::string> events;
    std::string counts;
    for (const std::string& line : split(input, "\n")) {
      std::string_view rest = line;
      const std::string verb = takeWord(rest);
      if (verb == "wire") return std::string(rest);
      if (verb == "counts") counts = rest;
      if (verb != "init" && verb != "event") continue;
      std::string& record = (verb == "init" ? inits : events).emplace_back();
      for (int field = 0; field < kFields; ++field) record += ' ' + std::to_string(takeNumber(rest));
    }
    if (counts.empty()) counts = std::to_string(inits.size()) + ' ' + std::to_string(events.size());
    return packRecords('<' + counts + " 0" + join(inits, "") + join(events, "") + '>');
  }

  support::BattleRig rig_;
};

}  // namespace

std::unique_ptr<Target> makeReplayTarget(const std::filesystem::path&) { return std::make_unique<ReplayTarget>(); }

}  // namespace fuzz
