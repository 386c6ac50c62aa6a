/*
 * Feeds in the server's answer to joining a clan and checks that it works without the main form
 * and that the greeting is cut to length.
 */
#include "engine/scene/Label.h"
#include "form/NotifyUI.h"
#include "kesh/net/ClanMgr.h"
#include "support/FormTest.h"

namespace {

using JoiningAClan = support::FormTest;

TEST_F(JoiningAClan, WorksWhileTheMainDisplayIsClosed) {
  enterGame();
  world().hideMainUI();
  ASSERT_EQ(world().mainUI, nullptr);
  reply(R"({"cid": "comeinclanok", "clanid": 5})");
  EXPECT_EQ(kesh::ClanMgr::getSingleton()->myClanId, 5);
}

TEST_F(JoiningAClan, GreetsTheClanInANoteThatALongNameCannotOverflow) {
  enterGame();
  kesh::ClanMgr::getSingleton()->myClan.name = std::string(200, 'O');
  reply(R"({"cid": "comeinclanok", "clanid": 5})");
  const auto& note = dynamic_cast<engine::TextNode&>(*world().notifyUI->getChildren()[0]);
  // The note holds 127 characters; the greeting takes 11, leaving 116.
  EXPECT_EQ(note.getString(), "Welcome to " + std::string(127 - 11, 'O'));
}

}  // namespace
