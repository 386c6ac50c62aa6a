#pragma once

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "GameWorld.h"
#include "form/MessageUI.h"
#include "helpers/TextHelpers.h"
#include "kesh/shell/ImgMgr.h"
#include "kesh/world/PlayerScene.h"
#include "support/GameTest.h"
#include "support/Tables.h"
#include "support/TempDir.h"

namespace support {

/// The built content as a folder of links, made the content path, in which a file can be damaged and mended again.
class LinkedContent {
 public:
  LinkedContent() {
    namespace fs = std::filesystem;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(built())) {
      const fs::path copy = folder_.path() / fs::relative(entry.path(), built());
      if (entry.is_directory()) {
        fs::create_directories(copy);
      } else {
        fs::create_symlink(entry.path(), copy);
      }
    }
    engine::files().setContentPath(folder_.path().string());
  }

  /// The file as it is now.
  std::string read(const std::string& file) const { return folder_.read(file); }
  /// Puts the text in place of the link.
  void replace(const std::string& file, std::string_view text) const {
    std::filesystem::remove(folder_.path() / file);
    folder_.write(file, text);
  }
  void remove(const std::string& file) const { std::filesystem::remove(folder_.path() / file); }
  /// The built file again.
  void restore(const std::string& file) const {
    remove(file);
    std::filesystem::create_symlink(built() / file, folder_.path() / file);
  }
  /// Whether the layout had that member, which now is only a name: the node stays, and binds to nothing.
  bool drop(const std::string& layout, const std::string& member) const {
    const std::string file = "ccb/" + layout + ".ccbi";
    std::string text = read(file);
    const std::string bound = "member=\"" + member + '"';
    const std::size_t at = text.find(bound);
    if (at == std::string::npos) return false;
    replace(file, text.replace(at, bound.size(), "name=\"" + member + '"'));
    return true;
  }

 private:
  static std::filesystem::path built() { return TOVRA_CONTENT_DIR; }

  TempDir folder_;
};

/// GameTest with the built layouts, texts and art, for a test that taps its way through forms.
class FormTest : public GameTest {
 protected:
  FormTest() {
    engine::files().setContentPath(TOVRA_CONTENT_DIR);
    kesh::ImgMgr::getSingleton()->load("imgmgr.csv");
    for (const char* sheet : {"game_ui", "building001", "building003", "scenemov001", "barrack", "clan_icon"}) {
      kesh::ImgMgr::getSingleton()->addSpriteFrames(sheet);
    }
  }

  /// Logs in and starts the game scene. The requests and notifications that this causes are dropped.
  void enterGame(const Plots& plots = starterBase()) {
    login(plots);
    GameWorld::show();
    frame();
    takeRequests();
    takeNotifications();
  }

  static GameWorld& world() { return *GameWorld::current(); }
  static kesh::PlayerScene& base() { return *kesh::PlayerScene::getSingleton(); }

  /// The first node of that layout name and type, at or below `root`; null when there is none.
  template <class T = engine::Node>
  static T* find(engine::Node& root, std::string_view name) {
    if (T* match = root.getName() == name ? dynamic_cast<T*>(&root) : nullptr) return match;
    for (engine::Node* child : root.getChildren()) {
      if (T* match = find<T>(*child, name)) return match;
    }
    return nullptr;
  }

  /// Every node of that type below `root`, shown or not, in the order in which they are drawn.
  template <class T>
  static std::vector<T*> findAll(engine::Node& root) {
    std::vector<T*> found;
    for (engine::Node* child : root.getChildren()) {
      if (T* match = dynamic_cast<T*>(child)) found.push_back(match);
      for (T* match : findAll<T>(*child)) found.push_back(match);
    }
    return found;
  }

  static std::string textOf(engine::Node& form, std::string_view name) {
    const auto* label = find<engine::TextNode>(form, name);
    return label ? label->getString() : "(no such label)";
  }

  /// A real tap, which a covered or disabled button does not take. The form may be gone after the next frame.
  void press(engine::Node& form, std::string_view name) {
    const engine::Node* button = find(form, name);
    ASSERT_NE(button, nullptr) << name;
    tap(*button);
  }

  /// The open message boxes, from the bottom one up.
  static std::vector<MessageUI*> boxes() {
    std::vector<MessageUI*> open;
    for (engine::Node* child : engine::director().getRunningScene()->getChildren()) {
      if (auto* box = dynamic_cast<MessageUI*>(child)) open.push_back(box);
    }
    return open;
  }

  /// Gives troop kinds that no table names a card picture, of the size of the fighter's.
  void addTroopPictures(std::initializer_list<int> kinds) {
    std::vector<std::string> names;
    for (const int kind : kinds) names.push_back(formatString("player1_%d.png", kind));
    addFrames(names, kesh::ImgMgr::getSingleton()->getFrame("player1_101")->getOriginalSize());
  }

  /// Gives ids that the default tables lack a troop row, of housing space 1, and houses one of each in the camps.
  void houseOneOfEach(std::initializer_list<int> soldierIds) {
    std::string rows = "ID, Name, HousingSpace, BarrackLevel";
    for (const int soldierId : soldierIds) rows += formatString("\n%d, Edge, 1, 1", soldierId);
    amendTroops(rows);
    for (const int soldierId : soldierIds) EXPECT_TRUE(logic.addSoldier(soldierId, nullptr)) << soldierId;
  }

  /// What a troop card shows beside its picture: whether it has its count, and how many stars.
  static std::pair<bool, int> countAndStars(engine::Node& card) {
    const engine::SpriteFrame* star = kesh::ImgMgr::getSingleton()->getFrame("player_star");
    const auto stars = std::ranges::count_if(card.getChildren(), [star](engine::Node* child) {
      const auto* sprite = dynamic_cast<engine::Sprite*>(child);
      return sprite && sprite->getFrame() == star;
    });
    return {dynamic_cast<engine::BitmapLabel*>(card.getChildByTag(1)) != nullptr, static_cast<int>(stars)};
  }

  static std::vector<int> boxKinds() {
    std::vector<int> kinds;
    for (const MessageUI* box : boxes()) kinds.push_back(box->kind());
    return kinds;
  }
};

}  // namespace support
