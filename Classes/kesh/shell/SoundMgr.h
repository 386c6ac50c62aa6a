#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {
class Ref;
}

/// Music and sound effects. Names are those of files in "Sound/", without the folder.
class SoundMgr {
 public:
  static constexpr const char* kMusicSetting = "GAME_SETTING_MUSIC";
  static constexpr const char* kSoundSetting = "GAME_SETTING_SOUND";
  /// The interval that suits most effects.
  static constexpr int kUsualIntervalMs = 300;

  static SoundMgr* getSingleton();

  /// Preloads the tracks and the common effects, and reads the two switches from the settings store.
  void init();

  void playBackgroundMusic(std::string_view name);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  void stopBackgroundMusic();
  bool isBackgroundMusicPlaying() const;
  /// True from a pause until the music is stopped; resuming does not clear it.
  bool isBackgroundMusicPaused() const { return musicPaused_; }

  /// Plays the effect unless it was played less than `minIntervalMs` ago, so that a crowd of units sounds once.
  void playEffect(std::string_view name, int minIntervalMs = kUsualIntervalMs);
  void playButtonSound(engine::Ref* button = nullptr);

  bool musicOn = true;
  bool soundOn = true;

 private:
  std::map<std::string, int64_t, std::less<>> effectTimes_;
  bool musicPlaying_ = false;
  bool musicPaused_ = false;
};
