#pragma once

#include <span>
#include <string>
#include <vector>

namespace kesh {

/// A request without its session, in the form that outlives the process.
struct SavedAction {
  bool isPost = true;
  std::string endpoint;
  std::string params;

  bool operator==(const SavedAction&) const = default;
};

/// Replaces the actions saved in a folder, whose path ends in a separator. Returns false when it cannot be written.
/// A kill at any moment leaves files that read back with every action that is in both the old list and the new.
bool writeSavedActions(const std::string& folder, std::span<const SavedAction> actions);

/// The saved actions, up to the first record that is damaged.
std::vector<SavedAction> readSavedActions(const std::string& folder);

}  // namespace kesh
