/*
 * Carries unanswered requests over a restart. load checks the files and logs in if they hold any,
 * then onProcLoad moves the leftovers into the request queue. save rewrites the files with
 * leftovers first and queued Persist requests after them.
 */
#include <utility>

#include "engine/core/Log.h"
#include "kesh/net/HttpClient.h"
#include "kesh/state/LogicInfo.h"

namespace kesh {

std::vector<SavedAction>& HttpClient::strandedActions() {
  if (!stranded_) stranded_ = readSavedActions();
  return *stranded_;
}

std::vector<SavedAction> HttpClient::unansweredActions() {
  std::vector<SavedAction> actions = strandedActions();
  for (const _RequestNode& node : requests_) {
    if (node.persist) actions.push_back(node.action);
  }
  return actions;
}

bool HttpClient::save() {
  // During the replay the leftovers have left stranded_ but are only partly queued, so a write now
  // could lose some.
  if (loadState == LOAD_REPLAYING) return false;
  const nimbo::AutoLock lock(requestLock_);
  if (loadState == LOAD_DONE) {
    engine::log("Update... %d / %d", static_cast<int>(requests_.size()), LogicInfo::getSingleton()->resendTotal);
  }
  return writeSavedActions(unansweredActions());
}

bool HttpClient::load() {
  LogicInfo::getSingleton()->loadingText = "Connecting...";
  const nimbo::AutoLock lock(requestLock_);
  const bool found = readSavedCount() > 0 || !strandedActions().empty();
  loadState = found ? LOAD_PENDING : LOAD_EMPTY;
  if (found) login();
  return found;
}

void HttpClient::onProcLoad() {
  const nimbo::AutoLock lock(requestLock_);
  const int count = readSavedCount();
  engine::log("HttpClient::onProcLoad %d", count);
  LogicInfo::getSingleton()->resendTotal = count;

  loadState = LOAD_REPLAYING;
  for (SavedAction& action : std::exchange(strandedActions(), {})) pushRequest(std::move(action), Persist);
  login();
  loadState = LOAD_DONE;
  // Runs with requestLock_ already held, and save locks it again, so the lock must be recursive.
  save();
}

void HttpClient::discardStrandedActions() {
  const nimbo::AutoLock lock(requestLock_);
  if (strandedActions().empty()) return;
  strandedActions().clear();
  save();
}

}  // namespace kesh
