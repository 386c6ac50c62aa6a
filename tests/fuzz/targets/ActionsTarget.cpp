#include <stdexcept>

#include "fuzz/Target.h"
#include "fuzz/Text.h"
#include "kesh/net/HttpClient.h"
#include "kesh/state/LogicInfo.h"
#include "support/EngineTest.h"

namespace fuzz {
namespace {

/// The two files of unsent actions, one after the other: the count's four bytes, then the records. Whatever can be read
/// of them must be sent, in order, and then be gone from the disk.
class ActionsTarget : public Target {
 public:
  explicit ActionsTarget(const std::filesystem::path& content) {
    engine::files().setContentPath(content);
    kesh::LogicInfo::getSingleton();
  }

  /// A line is GET or POST, an endpoint and the parameters.
  std::string makeSeed(std::string_view paragraph) override {
    std::vector<kesh::SavedAction> actions;
    for (const std::string& line : split(paragraph, "\n")) {
      std::string_view rest = line;
      actions.push_back({takeWord(rest) == "POST", takeWord(rest), std::string(rest)});
    }
    kesh::writeSavedActions(actions);
    return rig_.writable.read(kCountFile) + rig_.writable.read(kRecordsFile);
  }

  void run(std::string_view input) override {
    const std::string_view count = input.substr(0, sizeof(std::int32_t));
    rig_.writable.write(kCountFile, count);
    rig_.writable.write(kRecordsFile, input.substr(count.size()));
    const std::vector<kesh::SavedAction> actions = kesh::readSavedActions();

    kesh::HttpClient& client = *kesh::HttpClient::getSingleton();
    if (!client.load()) return require(actions.empty(), "actions were overlooked");
    answerAll();
    const std::size_t first = rig_.transport.calls.size();
    client.onProcLoad();
    require(kesh::readSavedActions() == actions, "unanswered actions are not on the disk");
    answerAll();

    for (std::size_t index = 0; index < actions.size(); ++index) {
      const engine::HttpCall& call = rig_.transport.calls.at(first + index);
      require((call.url + call.body).find(actions[index].params) != std::string::npos, "an action was not sent");
    }
    require(kesh::readSavedCount() == 0, "answered actions are still on the disk");
  }

 private:
  static constexpr const char* kCountFile = "normal1.msg";
  static constexpr const char* kRecordsFile = "normal.msg";

  static void require(bool condition, const char* otherwise) {
    if (!condition) throw std::logic_error(otherwise);
  }

  void answerAll() {
    for (; rig_.transport.unanswered() > 0; rig_.frame(0)) rig_.transport.respond("{}");
  }

  support::EngineRig rig_;
};

}  // namespace

std::unique_ptr<Target> makeActionsTarget(const std::filesystem::path& content) {
  return std::make_unique<ActionsTarget>(content);
}

}  // namespace fuzz
