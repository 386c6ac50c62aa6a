/*
 * Shows the loading progress, a random tip and the app's version over the loading music. init()
 * fills the texts once, and the bar then follows the loading notifications by reading the progress
 * from the shared state. The text setters tolerate a label that the layout did not supply.
 */
#include "form/LoadingUI.h"

#include <cstdlib>

#include "Utils/platform/CAppPlatform.h"
#include "engine/app/Director.h"
#include "engine/core/Log.h"
#include "helpers/DisplayHelpers.h"
#include "helpers/TextHelpers.h"
#include "kesh/data/ResConfig.h"
#include "kesh/shell/SoundMgr.h"
#include "kesh/state/LogicInfo.h"

namespace {

constexpr int kTipCount = 10;
constexpr size_t kLongestVersionText = 127;

}  // namespace

bool LoadingUI::init() {
  if (!addLayout("game_loading.ccbi")) return false;
  // The login goes on behind a screen that lacks any of them.
  ENGINE_ASSERT(title_);
  ENGINE_ASSERT(tip_);
  ENGINE_ASSERT(version_);
  ENGINE_ASSERT(progress_);
  ENGINE_ASSERT(background_);
  startListening();

  refreshLoadingState("Loading. . .");
  // The remainder is 0 to 9, so the tip keys run from loading_tip_0 to loading_tip_9.
  refreshInfo(localText(formatString("loading_tip_%d", static_cast<int>(lrand48() % kTipCount))));
  const std::string version = "Version:" + CAppPlatform::sharedAppPlatform()->getBundleVersion();
  // The limit includes the eight characters of the prefix, which leaves 119 for the version
  // itself.
  if (version_) version_->setString(version.substr(0, kLongestVersionText));
  // A missing background counts as width 0, which also keeps the division below from dividing by
  // zero. A window of 1200 over a picture of 800 scales it by 1.5.
  if (const float width = background_ ? background_->getContentSize().width : 0; kesh::isArtSetOne() && width > 0) {
    background_->setScale(engine::director().getWinSize().width / width);
  }
  SoundMgr::getSingleton()->playBackgroundMusic("game_loading.wav");
  // Shows progress made before this screen began to listen.
  refresh();
  return true;
}

void LoadingUI::refreshLoadingState(std::string_view text) {
  if (title_) title_->setString(text);
}

void LoadingUI::refreshInfo(std::string_view text) {
  if (tip_) tip_->setString(text);
}

void LoadingUI::refresh() { setProgressBar(progress_, kesh::LogicInfo::getSingleton()->loadingProgress); }

bool LoadingUI::onNotify(int id, const void*) {
  if (id == kesh::NOTIFY_LOADING) refresh();
  return true;
}

bool LoadingUI::onAssignCCBMemberVariable(engine::Ref*, std::string_view name, engine::Node* node) {
  return MemberBinder(name, node)
      .bind("Title", title_)
      .bind("Tip", tip_)
      .bind("Version", version_)
      .bind("Progress", progress_)
      .bind("Background", background_)
      .bound();
}
