/*
 * Checks that a picture sheet lives as long as something needs it: until the last open form that
 * shows it closes, or beyond that when it was loaded before any form. Forms are opened and closed
 * through the world, and the image manager is asked afterwards what is still loaded.
 */
#include <gmock/gmock.h>

#include <functional>

#include "form/ChgScene.h"
#include "form/HeroUI.h"
#include "form/MessageUI.h"
#include "kesh/state/HeroMgr.h"
#include "support/FormTest.h"

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

/// The sheets that forms load when they open and let go of when they close.
class FormSheets : public support::FormTest {
 protected:
  FormSheets() { enterGame(); }

  static bool isLoaded(const char* sheet) { return kesh::ImgMgr::getSingleton()->isLoaded(sheet); }
};

TEST_F(FormSheets, ASheetStaysWhileAnyOpenFormShowsIt) {
  using Step = std::function<void()>;
  const struct {
    const char* sheet;
    Step openFirst, openSecond, closeSecond, closeFirst;
  } cases[] = {
      {"hero_head", [] { world().showHeroUI(); }, [] { world().showScoreUI(); }, [] { world().hideScoreUI(); },
       [] { world().hideHeroUI(); }},
      {"hero_skill", [] { world().showHeroUI(); }, [] { world().showSkillGlyphUI(); },
       [] { world().hideSkillGlyphUI(); }, [] { world().hideHeroUI(); }},
      {"hero_skill", [] { world().showSkillUI(); }, [] { world().showFightUI(); }, [] { world().hideFightUI(); },
       [] { world().hideSkillUI(); }},
      {"soldierui", [] { world().showLabUI(); }, [] { world().showSoldierUI(); }, [] { world().hideSoldierUI(); },
       [] { world().hideLabUI(); }},
      {"wars_map", [] { world().showFindMatchUI(); }, [] { world().showChgScene(COVER_PLAIN); },
       [] { world().hideChgScene(); }, [] { world().hideFindMatchUI(); }},
      {"shop", [] { world().showTypeShop(); }, [] { world().showShop(0); }, [] { world().hideShop(); },
       [] { world().hideTypeShop(); }},
      {"ui_attacked_npc", [] { world().showRaidNotifyUI(); }, [] { MessageUI::show(MESSAGE_UNDER_ATTACK, "", ""); },
       [] { boxes().back()->removeFromParent(); }, [] { world().hideRaidNotifyUI(); }},
  };
  // The second form closes first, so the sheet must survive on the first form's account alone, and
  // only the first one's closing may release it. A plain unload on closing would fail the first
  // check.
  for (const auto& shared : cases) {
    SCOPED_TRACE(shared.sheet);
    shared.openFirst();
    shared.openSecond();
    frame();
    shared.closeSecond();
    frame();
    EXPECT_TRUE(isLoaded(shared.sheet));
    shared.closeFirst();
    frame();
    EXPECT_FALSE(isLoaded(shared.sheet));
  }
}

TEST_F(FormSheets, TheHeroKeepsHisPictureWhenTheBattleResultCloses) {
  kesh::HeroMgr::getSingleton()->myHero.heroid = 30101;
  world().showHeroUI();
  world().showScoreUI();
  frame();
  world().hideScoreUI();
  // The notice comes after the result form has gone, when the picture's sheet must still be there
  // to look it up.
  logic.onNotify(kesh::NOTIFY_HERO_INFO);

  const auto* picture = find<engine::Sprite>(*world().heroUI, "HeroIcon");
  EXPECT_EQ(picture->getFrame(), kesh::ImgMgr::getSingleton()->findFrame("hero_301"));
  // Two missing pictures would be equal as well, so the comparison above needs this.
  EXPECT_NE(picture->getFrame(), nullptr);
  EXPECT_THAT(complaints, Not(Contains(HasSubstr("hero_301"))));
}

TEST_F(FormSheets, ASheetLoadedBeforeAnyFormStaysAfterTheLastCloses) {
  // Were the emblems not there beforehand, the later check would prove nothing, so the test stops
  // here.
  ASSERT_TRUE(isLoaded("clan_icon"));
  world().showRankingUI();
  world().hideRankingUI();
  frame();
  EXPECT_TRUE(isLoaded("clan_icon"));
  EXPECT_FALSE(isLoaded("game_title"));
}

}  // namespace
