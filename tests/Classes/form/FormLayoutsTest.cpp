/*
 * Checks that forms and their layouts fit together, with a table of forms as data and one test
 * that walks it. For a layout of a row the test first loads the built version and records which
 * members the form took, then drops these members one at a time and expects the load to be
 * refused. A dropped member is put back before the next is tried, so that a refusal can be traced
 * to a single member. A further form or layout is covered by adding it to the table.
 */
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "form/AchievementUI.h"
#include "form/BarrackUI.h"
#include "form/BonusUI.h"
#include "form/ChatUI.h"
#include "form/ChgScene.h"
#include "form/ClanEditUI.h"
#include "form/ClanInfoUI.h"
#include "form/ClanUI.h"
#include "form/CreateUI.h"
#include "form/DailyBonusUI.h"
#include "form/EnvMapUI.h"
#include "form/FightUI.h"
#include "form/FindMatchUI.h"
#include "form/GiftUI.h"
#include "form/GuideUI.h"
#include "form/HeroUI.h"
#include "form/InfoUI.h"
#include "form/ItemMenuUI.h"
#include "form/LabUI.h"
#include "form/LoadingUI.h"
#include "form/MailUI.h"
#include "form/MainUI.h"
#include "form/MessageUI.h"
#include "form/PlayerUpLevelUI.h"
#include "form/RaidNotifyUI.h"
#include "form/RankingUI.h"
#include "form/ReplayUI.h"
#include "form/SaleLogoUI.h"
#include "form/ScoreUI.h"
#include "form/SettingUI.h"
#include "form/SkillGlyphUI.h"
#include "form/SkillInfoUI.h"
#include "form/SkillUI.h"
#include "form/SoldierItem.h"
#include "form/SoldierUI.h"
#include "form/SpinUI.h"
#include "form/SupportUI.h"
#include "form/TypeShop.h"
#include "form/UpLevelUI.h"
#include "form/VisitUI.h"
#include "support/FormTest.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// A form as its layouts find it: made, not yet set up, so that only the binding meets the layouts.
using MakeForm = std::function<CUINode*()>;

// The caller gets the form with the reference that it is made with and must release it, as
// loadUpTo does. The cast lets forms of different types share one function type.
template <class Form>
MakeForm plain() {
  return [] { return static_cast<CUINode*>(new Form); };
}

/// A form and its layouts, in the order in which it loads them. A layout that stands in for another (a message box of
/// another kind, a row of another sort) is a row of its own.
struct FormLayouts {
  // Appears in the failure messages only, so rows may share it, as the ChatItem rows do.
  const char* form;
  // Called anew for each load, so that no load meets members bound by an earlier one.
  MakeForm make;
  // Bare names: loadUpTo adds the ending, and restore the folder as well.
  std::vector<std::string> layouts;
};

const std::vector<FormLayouts>& everyForm() {
  // Built on the first call and kept, so the test may hold references to rows and layout names
  // while it runs. The place of a layout in its row matters, because loadUpTo loads those before
  // it first: for ClanUI, clan_list comes after clan_bg and clan_search.
  static const std::vector<FormLayouts> forms = {
      {"AchievementUI", plain<AchievementUI>(), {"achievement_bg"}},
      {"AchievementItem", plain<AchievementItem>(), {"achievement_item"}},
      {"BarrackUI", plain<BarrackUI>(), {"barracks_train"}},
      {"BonusUI", plain<BonusUI>(), {"earn_gems_bg"}},
      {"BonusItem", plain<BonusItem>(), {"earn_gems_item"}},
      {"ChatUI", plain<ChatUI>(), {"chat"}},
      {"ChatItem", plain<ChatItem>(), {"clan_chat_item0"}},
      {"ChatItem", plain<ChatItem>(), {"clan_chat_item1"}},
      {"ChatItem", plain<ChatItem>(), {"clan_chat_item2"}},
      {"ChatItem", plain<ChatItem>(), {"clan_chat_item3"}},
      {"DonateItem", plain<DonateItem>(), {"donate_item"}},
      {"ChgScene", plain<ChgScene>(), {"find_searching"}},
      {"ClanEditUI", plain<ClanEditUI>(), {"clan_create", "clan_icon_list"}},
      {"ClanInfoUI", plain<ClanInfoUI>(), {"clan_info"}},
      {"ClanUI", plain<ClanUI>(), {"clan_bg", "clan_search", "clan_list"}},
      {"ClanItem", plain<ClanItem>(), {"clan_list_item"}},
      {"ClanMemberItem", plain<ClanMemberItem>(), {"clan_members_item"}},
      {"CreateUI", plain<CreateUI>(), {"named"}},
      {"DailyBonusUI", plain<DailyBonusUI>(), {"frame_login"}},
      {"EnvMapUI", plain<EnvMapUI>(), {"envmap_bg", "envmap_item"}},
      {"FightUI", plain<FightUI>(), {"fight", "fight_clan_item"}},
      {"FindMatchUI", plain<FindMatchUI>(), {"find_match"}},
      {"GiftUI", plain<GiftUI>(), {"reward"}},
      {"GuideUI", plain<GuideUI>(), {"guide_battle"}},
      {"GuideUI", plain<GuideUI>(), {"guide_hint"}},
      {"GuideUI", plain<GuideUI>(), {"guide_outlaw"}},
      {"GuideUI", plain<GuideUI>(), {"guide_talk"}},
      {"GuideUI", plain<GuideUI>(), {"guide_task"}},
      {"HeroUI", plain<HeroUI>(), {"hero_info"}},
      {"InfoUI", plain<InfoUI>(), {"info_item_0"}},
      {"InfoUI", plain<InfoUI>(), {"info_item_1"}},
      {"InfoUI", plain<InfoUI>(), {"info_item_2"}},
      {"SoldierUI", plain<SoldierUI>(), {"info_item_3"}},
      {"PlayerUpLevelUI", plain<PlayerUpLevelUI>(), {"upgrade_item_1"}},
      {"UpLevelUI", plain<UpLevelUI>(), {"upgrade_item_0", "uplevel_item"}},
      {"ItemMenuUI", plain<ItemMenuUI>(), {"member_menu"}},
      {"LabUI", plain<LabUI>(), {"laboratory_research", "laboratory_item"}},
      {"LoadingUI", plain<LoadingUI>(), {"game_loading"}},
      {"MailUI", plain<MailUI>(), {"mail_bg"}},
      {"BattleLogItem", plain<BattleLogItem>(), {"battlelog_item"}},
      {"MailItem", plain<MailItem>(), {"mail_item"}},
      {"MainUI", plain<MainUI>(), {"main_ui", "main_button", "levelup_am"}},
      {"MessageUI", plain<MessageUI>(), {"message_box_0"}},
      {"MessageUI", plain<MessageUI>(), {"message_box_1"}},
      {"MessageUI", plain<MessageUI>(), {"message_box_2"}},
      {"MessageUI", plain<MessageUI>(), {"message_box_3"}},
      {"MessageUI", plain<MessageUI>(), {"message_box_4"}},
      {"MessageUI", plain<MessageUI>(), {"message_box_5"}},
      {"MessageUI", plain<MessageUI>(), {"message_beattack"}},
      {"RaidNotifyUI", plain<RaidNotifyUI>(), {"raid_notify"}},
      {"RankingUI",
       plain<RankingUI>(),
       {"ranking_bg", "ranking_player", "ranking_clan", "ranking_league_0", "ranking_league_1", "ranking_league_info"}},
      {"PlayerItem", plain<PlayerItem>(), {"ranking_playeritem"}},
      {"LeaguePlayerItem", plain<LeaguePlayerItem>(), {"ranking_leagueitem"}},
      {"ReplayUI", plain<ReplayUI>(), {"replay"}},
      {"SaleLogoUI", plain<SaleLogoUI>(), {"shopsale_logo"}},
      {"ScoreUI", plain<ScoreUI>(), {"fight_result"}},
      {"ScoreUI", plain<ScoreUI>(), {"replay_result"}},
      {"SettingUI", plain<SettingUI>(), {"setting", "setting_about"}},
      {"TypeShop", plain<TypeShop>(), {"shop_bg", "shop_army"}},
      {"SkillGlyphUI", plain<SkillGlyphUI>(), {"hero_glyph"}},
      {"SkillInfoUI", plain<SkillInfoUI>(), {"skill_info", "hero_train_boy_0"}},
      {"SkillUI", plain<SkillUI>(), {"hero_skill"}},
      {"SkillItem", plain<SkillItem>(), {"skill_item"}},
      {"SoldierItem", plain<SoldierItem>(), {"soldier_item"}},
      {"SoldierItem", plain<SoldierItem>(), {"train_item"}},
      {"SpinUI", plain<SpinUI>(), {"spin", "loading"}},
      {"SupportUI", plain<SupportUI>(), {"support"}},
      {"VisitUI", plain<VisitUI>(), {"visit_ui", "main_button"}},
  };
  return forms;
}

/// The built content, where one layout at a time can lose a member.
class EveryFormsLayout : public support::FormTest {
 protected:
  // Returns nothing because ASSERT_TRUE needs a void function. A failure leaves this helper alone,
  // and the test that called it goes on.
  void drop(const std::string& layout, const std::string& member) {
    ASSERT_TRUE(content_.drop(layout, member)) << layout << " has no " << member;
  }

  void restore(const std::string& layout) { content_.restore("ccb/" + layout + ".ccbi"); }

  /// How the log names a member of a layout.
  static std::string named(const std::string& layout, const std::string& member) {
    // For the layout chat and a member A this gives chat.ccbi "A", quotes included. The closing
    // quote keeps a name from matching the beginning of a longer one.
    return layout + ".ccbi \"" + member + '"';
  }

  /// Loads the form's layouts up to and with the one at `last`, into a new form. Whether the last one was taken; the
  /// names that it gave to the form go to `taken`.
  static bool loadUpTo(const FormLayouts& row, std::size_t last, std::vector<std::string>* taken = nullptr) {
    CUINode* form = row.make();
    bool accepted = true;
    for (std::size_t i = 0; i <= last; ++i) {
      // Declared before record and so destroyed after it, which leaves record a valid list to
      // write to until the turn ends.
      std::vector<std::string> names;
      const MemberBinder::Taking record(names);
      // Overwritten on each turn, so a refusal of an earlier layout does not show in the result.
      // The test has already tried those layouts as the last one, since it goes through a row from
      // the front.
      accepted = CUINode::createWithFile(row.layouts[i] + ".ccbi", form) != nullptr;
      // Names from the earlier layouts are left out, since the caller drops members from the last
      // one alone.
      if (i == last && taken) *taken = names;
    }
    // Gives up the reference from make, after a refusal as well.
    form->release();
    return accepted;
  }

 private:
  support::LinkedContent content_;
};

TEST_F(EveryFormsLayout, EachFormTakesItsLayoutsWholeAndRefusesOneThatLacksAnyMemberThatItBinds) {
  enterGame();
  for (const FormLayouts& row : everyForm()) {
    for (std::size_t i = 0; i < row.layouts.size(); ++i) {
      const std::string& layout = row.layouts[i];
      complaints.clear();
      std::vector<std::string> members;
      // The list holds what the form took, not what the layout file contains, so a member that the
      // form does not ask for is not dropped below.
      EXPECT_TRUE(loadUpTo(row, i, &members)) << row.form << " refuses the built " << layout;
      EXPECT_THAT(complaints, ElementsAre()) << row.form << " with the built " << layout;
      for (const std::string& member : members) {
        complaints.clear();
        drop(layout, member);
        EXPECT_FALSE(loadUpTo(row, i)) << row.form << " takes " << layout << " without " << member;
        // Exactly one complaint is expected, naming both layout and member; a second would mean
        // that something besides the dropped member was wrong.
        EXPECT_THAT(complaints, ElementsAre(HasSubstr("member of " + named(layout, member)))) << row.form;
        EXPECT_THAT(engine::director().fault(), HasSubstr("lacks members of its form"));
        // Later turns load this layout again, for its next member and ahead of the row's later
        // layouts, and need it whole.
        restore(layout);
      }
    }
  }
}

}  // namespace
