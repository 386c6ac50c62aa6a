#include "fuzz/Target.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "fuzz/Text.h"
#include "fuzz/Worker.h"
#include "helpers/Files.h"

namespace fuzz {

std::span<const TargetKind> targetKinds() {
  static constexpr TargetKind kKinds[] = {
      {"replies", makeGameTarget, TargetKind::Lines, 100},       {"socket", makeGameTarget, TargetKind::Lines, 100},
      {"replay", makeReplayTarget, TargetKind::Lines, 2000},     {"tables", makeTablesTarget, TargetKind::Lines, 100},
      {"images", makeImagesTarget, TargetKind::Bytes, 100'000},  {"actions", makeActionsTarget, TargetKind::Bytes, 1},
      {"requests", makeRequestsTarget, TargetKind::Lines, 2000},
  };
  return kKinds;
}

void writeSeeds(const TargetKind& kind, Target& target, const std::filesystem::path& folder) {
  constexpr int kCpuSeconds = 120;
  std::filesystem::create_directories(folder);
  const std::string source = readWholeFile(TOVRA_FUZZ_DIR "/seeds/" + std::string(kind.name) + ".txt").value();
  int number = 0;
  std::string failures;
  for (const std::string& paragraph : split(source, "\n\n")) {
    if (paragraph.starts_with('#')) continue;
    const auto file = folder / ("seed-" + std::to_string(++number));
    const auto write = [&](std::string_view) { std::ofstream(file, std::ios::binary) << target.makeSeed(paragraph); };
    if (const Report report = Worker(write, kCpuSeconds).run({})) failures += file.filename().string() + ": " + *report;
  }
  if (!failures.empty()) throw std::runtime_error(failures);
}

std::vector<std::pair<std::string, std::string>> readInputs(const std::filesystem::path& folder) {
  std::vector<std::pair<std::string, std::string>> inputs;
  std::error_code absent;
  for (const auto& file : std::filesystem::directory_iterator(folder, absent)) {
    inputs.emplace_back(file.path().filename(), readWholeFile(file.path()).value());
  }
  std::ranges::sort(inputs);
  return inputs;
}

}  // namespace fuzz
