#pragma once

#include <filesystem>
#include <vector>

namespace content {

/// Lists the files that `writeFile` has written in this process, one a line, by their paths from `out`.
void writeRecord(const std::filesystem::path& record, const std::filesystem::path& out);

/// Removes from the folder each file that none of the records names, then the folders left empty, and gives the paths
/// of the files removed, from the folder. Throws when a record cannot be read.
std::vector<std::filesystem::path> keepOnlyRecorded(const std::filesystem::path& folder,
                                                    const std::vector<std::filesystem::path>& records);

}  // namespace content
