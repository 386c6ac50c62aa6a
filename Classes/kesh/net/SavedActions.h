#pragma once

#include <span>
#include <string>
#include <vector>

/// The actions that the server has not answered yet, kept in the writable directory: their records in "normal.msg", and
/// their number in "normal1.msg".
namespace kesh {

/// A request without its session, in the form that outlives the process.
struct SavedAction {
  bool isPost = true;
  std::string endpoint;
  std::string params;

  bool operator==(const SavedAction&) const = default;
};

/// Replaces the saved actions; false when they cannot be written.
bool writeSavedActions(std::span<const SavedAction> actions);

/// The number that the files claim; 0 when there are none.
int readSavedCount();

/// The counted actions, up to the first record that is damaged or incomplete.
std::vector<SavedAction> readSavedActions();

}  // namespace kesh
