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

}  // namespace
