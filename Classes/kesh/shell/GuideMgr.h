#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Layer.h"
#include "kesh/data/BaseCSV.h"

namespace engine {
class AnimationManager;
}

class GameWorld;
class MainUI;
class MessageUI;

namespace kesh {

class Building;
struct GuideBeat;

/// A speech bubble of the tutorial: one row of "guide.csv".
struct GuideItemInfo {
  std::string filename;  ///< The layout.
  std::string animIn;    ///< The timeline that opens it; may be empty.
  std::string animOut;   ///< The timeline that a touch starts, and whose end moves the tutorial on; may be empty.
  std::string tip;       ///< The key of its text; may be empty.
};

/// The tutorial. It walks a new player through steps and their sub-steps, each of which shows a bubble or points an
/// arrow. As a layer of the game scene it sees touches before the forms do, and swallows those that would lead astray.
/// The server keeps the step; the sub-step is not kept.
class GuideMgr : public engine::Layer, public BaseCSV {
 public:
  static constexpr int kFinished = 999;
  /// The step of the scripted raid on the player's own base.
  static constexpr int kRaidStep = 2;
  /// The hero's forms stay shut before this step, which the script passes over.
  static constexpr int kHeroStep = 20;

  static GuideMgr* getSingleton();

  /// Takes the tutorial up where the base shows it to be. Runs once for each game scene, when its main display is open.
  bool init() override;

  bool isGuideEnd() const { return step == kFinished; }
  bool isGuiding() const { return !isGuideEnd(); }
  bool isEquVal(int atStep) const { return step == atStep; }
  bool isEquVal(int atStep, int atSubStep) const { return step == atStep && subStep == atSubStep; }

  /// Ticks off the current sub-step. Does nothing at a position that the script does not have.
  void next();
  /// Enters a position, or the later one that `check` finds. A sub-step of building whose finish button, OK, shop form
  /// or building cannot come any more starts its step over instead, which `check` may then pass.
  void refresh(int newStep, int newSubStep);
  /// While one lives, the sub-steps that ask to finish a building with gems are entered as the script has them, though
  /// no building is at work: a building whose work has just ended passes them on its own.
  class PassingFinishedWork {
   public:
    explicit PassingFinishedWork(GuideMgr& guide)
        : guide_(guide), before_(std::exchange(guide.passingFinishedWork_, true)) {}
    ~PassingFinishedWork() { guide_.passingFinishedWork_ = before_; }
    PassingFinishedWork(const PassingFinishedWork&) = delete;
    PassingFinishedWork& operator=(const PassingFinishedWork&) = delete;

   private:
    GuideMgr& guide_;
    bool before_;
  };

  /// Moves on where the base shows that a goal is met already. `force` applies every step's rule, and may go back.
  void check(int fromStep, bool force);

  void refreshArrowPos();
  void hideArrow();
  /// Guards MainUI's navigation buttons. All but the two that lead to the shop are shown or hidden as well. The clan
  /// and hero buttons are left alone: the clan window closes again without harm, and the hero's form does not open.
  void setMainUIButton(MainUI* mainUI, bool visible);

  /// Null for an index that the table lacks.
  const GuideItemInfo* getGuideItemInfo(int index) const;
  /// Null at a position without a bubble.
  const GuideItemInfo* currentBubble() const;

  void registerWithTouchDispatcher() override;
  /// True swallows the touch.
  bool ccTouchBegan(engine::Touch* touch) override;

  int step = 0;
  int subStep = 0;
  /// Null until a game scene starts with the tutorial unfinished.
  engine::RefPtr<engine::Node> arrow;
  /// What the arrow points at: a control, or else a building. Both may be null.
  engine::RefPtr<engine::Node> targetControl;
  Building* targetBuilding = nullptr;
  /// The top one, which the boxes keep up to date.
  MessageUI* openMessageBox = nullptr;

 private:
  GuideMgr();

  void onLoadEnd() override;
  void moveTo(int newStep, int newSubStep);
  void skipIfBuilt(int buildingId, int ofStep, int hurrySubStep);
  void skipTrainingDone();
  void enter(const GuideBeat& beat, GameWorld& world);
  void pointAtBuilding(int buildingId);
  void showArrow(GameWorld& world);
  engine::Point arrowPointAt(const engine::Node& control) const;
  std::vector<engine::Node*> guardedControls() const;

  engine::RefPtr<engine::AnimationManager> arrowAnimations_;
  float arrowScaleY_ = 1;
  std::vector<engine::RefPtr<engine::Node>> watchedButtons_;
  std::map<int, GuideItemInfo> bubbles_;
  /// False when the bubbles' file is not there at all: the tutorial then cannot begin.
  bool bubbleFileThere_ = true;
  bool passingFinishedWork_ = false;
};

}  // namespace kesh
