#pragma once

#include <span>

namespace kesh {

/// What the tutorial does on entering a sub-step.
enum class GuideCue {
  Wait,
  Bubble,    ///< Of the bubble index.
  Building,  ///< Points at the building with the id.
  Raid,
  CampaignAttack,
  NameForm,

  // These point at a control.
  ShopButton,
  ShopCategory,  ///< With the tag.
  ShopItem,      ///< At the index.
  BuildOKButton,
  FinishButton,
  TroopsButton,
  TrainButton,
  FinishTrainButton,
  AttackButton,
  StageAttackButton,  ///< After selecting the map node at the index.
  UpgradeButton,
  ConfirmUpgradeButton,
  AchievementButton,
};

/// What it does on leaving one.
enum class GuideExit { Plain, Deselect, HideMainUI, ShowAllButtons };

struct GuidePosition {
  int step = 0;
  int subStep = 0;

  bool operator==(const GuidePosition&) const = default;
};

/// One sub-step of the tutorial.
struct GuideBeat {
  GuidePosition at;
  GuideCue cue = GuideCue::Wait;
  int subject = 0;  ///< The index, tag or id that the cue speaks of.
  GuidePosition next;
  GuideExit exit = GuideExit::Plain;
};

/// Null for a position that the script does not have.
const GuideBeat* findGuideBeat(GuidePosition position);
/// Every beat, in the order of the tutorial.
std::span<const GuideBeat> guideScript();

/// The buildings that the tutorial has the player build.
namespace guide {
inline constexpr int kCannon = 10101;
inline constexpr int kElixirPump = 20301;
inline constexpr int kGoldStorage = 20601;
inline constexpr int kBarracks = 30201;
inline constexpr int kFirstTownHall = 20101;
inline constexpr int kSecondTownHall = 20102;
}  // namespace guide

}  // namespace kesh
