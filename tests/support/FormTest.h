#pragma once

#include <string_view>
#include <vector>

#include "GameWorld.h"
#include "form/MessageUI.h"
#include "helpers/TextHelpers.h"
#include "kesh/shell/ImgMgr.h"
#include "kesh/world/PlayerScene.h"
#include "support/GameTest.h"

namespace support {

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

  static std::vector<int> boxKinds() {
    std::vector<int> kinds;
    for (const MessageUI* box : boxes()) kinds.push_back(box->kind());
    return kinds;
  }
};

}  // namespace support
