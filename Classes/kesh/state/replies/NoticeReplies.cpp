/*
 * Turns the server's errors and notices into message boxes, notes in the scene or mere log lines.
 */
#include "engine/core/Log.h"
#include "form/MessageUI.h"
#include "helpers/TextHelpers.h"
#include "kesh/state/replies/Replies.h"
#include "kesh/world/PlayerScene.h"

namespace kesh::replies {

void onErr(LogicInfo& logic, Reply reply) {
  const std::string text = reply.urlText("info");
  switch (const int id = reply.number("msgid")) {
    // The server's data no longer match ours.
    case MESSAGE_ALERT_3:
    case MESSAGE_ALERT_4:
      // No second box is put up while the restart box is open. The player sees a local text; the
      // server's own goes only to the log.
      if (!logic.restartBoxOpen) MessageUI::show(MESSAGE_SYNC_ERROR, {}, localText("data_sync_error"));
      break;
    case MESSAGE_NO_PVE_LIFE:
      MessageUI::show(id, {}, localText("pve_not_life"));
      break;
    case MESSAGE_NO_GEM:
      MessageUI::show(id, {}, {});
      break;
    default:
      MessageUI::show(id, {}, text);
      break;
  }
  engine::log("recv err: %s", text.c_str());
}

bool onErrMsg(LogicInfo&, Reply reply) {
  // False keeps the reply from ClanMgr too while saved actions wait.
  if (LogicInfo::savedActionsWait()) return false;
  engine::log("%s", reply.urlText("info").c_str());
  return true;
}

void onInfo(LogicInfo&, Reply reply) {
  const std::string text = reply.urlText("info");
  engine::log("recv info: %s", text.c_str());
  PlayerScene::getSingleton()->addNote(text);
}

// The text is read with text() here, not with urlText() as in onInfo.
void onSysNotifyInfo(LogicInfo&, Reply reply) { PlayerScene::getSingleton()->addNote(reply.text("info")); }

void onExit(LogicInfo&, Reply) { engine::log("recv exit."); }

}  // namespace kesh::replies
