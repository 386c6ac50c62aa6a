/*
 * Keeps the output folder down to what the build still makes. One half turns this process's list
 * of written files into a text record of relative paths. The other joins such lines to the folder
 * again and deletes each file that none of them names. The prune step applies that to the job's
 * output folder and prints what went.
 */
#include "builder/core/Records.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>

#include "builder/core/Source.h"
#include "builder/core/Step.h"

namespace content {

void writeRecord(const std::filesystem::path& record, const std::filesystem::path& out) {
  std::string list;
  // The list is complete before `writeFile` adds the record to the written files, so a record does
  // not name itself.
  for (const std::filesystem::path& file : writtenFiles()) list += file.lexically_relative(out).string() + '\n';
  writeFile(record, list);
}

std::vector<std::filesystem::path> keepOnlyRecorded(const std::filesystem::path& folder,
                                                    const std::vector<std::filesystem::path>& records) {
  // Every record is read before anything is deleted, so an unreadable one throws while the folder
  // is still whole.
  std::set<std::filesystem::path> kept;
  for (const std::filesystem::path& record : records) {
    std::istringstream lines(readFile(record));
    for (std::string line; std::getline(lines, line);) kept.insert((folder / line).lexically_normal());
  }

  std::vector<std::filesystem::path> removed;
  std::vector<std::filesystem::path> folders;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    // A link to a folder counts as a file: the link may go, but its target is neither entered nor
    // emptied.
    if (entry.is_directory() && !entry.is_symlink()) {
      folders.push_back(entry.path());
    } else if (!kept.contains(entry.path().lexically_normal())) {
      removed.push_back(entry.path().lexically_relative(folder));
    }
  }
  for (const std::filesystem::path& file : removed) std::filesystem::remove(folder / file);
  // Deepest first, so that a folder that held only empty folders goes too.
  std::ranges::sort(folders, std::greater{});
  for (const std::filesystem::path& below : folders) {
    if (std::filesystem::is_empty(below)) std::filesystem::remove(below);
  }
  return removed;
}

namespace {

/// The arguments are the records of every step of the build.
void prune(const Job& job) {
  const std::vector<std::filesystem::path> records(job.arguments.begin(), job.arguments.end());
  for (const std::filesystem::path& file : keepOnlyRecorded(job.out, records)) {
    std::cout << "Removed " << file.string() << ", which no source makes any more\n";
  }
}

const Step kPruneStep("prune", "Removes what no step wrote when it last ran", prune);

}  // namespace
}  // namespace content
