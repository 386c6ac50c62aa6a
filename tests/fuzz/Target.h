#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

/// One way for outside data to get in. Making a target brings the game or the server to the point where that data
/// arrives; a process can hold only one.
class Target {
 public:
  virtual ~Target() = default;

  /// Turns a paragraph of the target's file in seeds/ into a valid input.
  virtual std::string makeSeed(std::string_view paragraph) { return std::string(paragraph); }
  /// Ends as near as it can to where it began. A fault that no sanitizer sees is thrown.
  virtual void run(std::string_view input) = 0;
};

struct TargetKind {
  enum Input { Lines, Bytes };

  std::string_view name;
  std::unique_ptr<Target> (*make)(const std::filesystem::path& content);
  Input input;
  int inputsPerCopy;  ///< After so many, what they have left behind is shed with the copy of the process.
};

std::span<const TargetKind> targetKinds();

/// Makes each seed in a copy of the process, and writes it into the folder. Throws when one cannot be made.
void writeSeeds(const TargetKind& kind, Target& target, const std::filesystem::path& folder);
/// The contents of the folder's files, with their names; nothing when there is no such folder.
std::vector<std::pair<std::string, std::string>> readInputs(const std::filesystem::path& folder);

std::unique_ptr<Target> makeGameTarget(const std::filesystem::path& content);
std::unique_ptr<Target> makeReplayTarget(const std::filesystem::path& content);
std::unique_ptr<Target> makeTablesTarget(const std::filesystem::path& content);
std::unique_ptr<Target> makeImagesTarget(const std::filesystem::path& content);
std::unique_ptr<Target> makeActionsTarget(const std::filesystem::path& content);
std::unique_ptr<Target> makeRequestsTarget(const std::filesystem::path& content);

}  // namespace fuzz
