#pragma once

#include <functional>
#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"

namespace desktop {

/// A modal box of the platform layer, drawn above the game, with the buttons "Confirm" and "Cancel".
class Dialog : public engine::LayerColor {
 public:
  /// Removes the box. Its result is delivered in the next frame.
  void close(bool confirmed);
  virtual void type(std::string_view /*text*/) {}
  virtual void eraseCharacter() {}

  void registerWithTouchDispatcher() override;
  bool ccTouchBegan(engine::Touch*) override { return true; }

 protected:
  void show(const std::string& title, const std::string& confirmCaption);
  /// Left-aligned, with its top this far below the box's.
  engine::TrueTypeLabel* addText(const std::string& text, float fontSize, float fromTop, engine::Color3 color);
  virtual void deliver(bool confirmed) = 0;

  engine::Node* box_ = nullptr;

 private:
  void addButton(const std::string& name, const std::string& caption, float fromRight, bool confirms);
};

class TextDialog final : public Dialog {
 public:
  /// `maxLength` counts characters, with none for 0 or less; a longer `text` is cut to it. After a cancel the result
  /// is `text` as it was given.
  static void open(const std::string& placeholder, const std::string& text, int maxLength,
                   std::function<void(const std::string&)> onResult);

  /// Appends as much as fits; control characters are left out.
  void type(std::string_view text) override;
  void eraseCharacter() override;
  const std::string& text() const { return text_; }

 private:
  void deliver(bool confirmed) override { onResult_(confirmed ? text_ : original_); }
  void refresh();

  std::function<void(const std::string&)> onResult_;
  std::string original_;
  std::string text_;
  std::string placeholder_;
  std::size_t maxLength_ = 0;
  engine::TrueTypeLabel* field_ = nullptr;
};

class StoreDialog final : public Dialog {
 public:
  static void open(const std::string& product, std::function<void(bool confirmed)> onResult);

 private:
  void deliver(bool confirmed) override { onResult_(confirmed); }

  std::function<void(bool)> onResult_;
};

}  // namespace desktop
