#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>

#include "engine/audio/Audio.h"

namespace desktop {

/// The engine's sound device for as long as it lives. On a machine without one it says so, and the game is silent.
class Speaker final : public engine::AudioDevice {
 public:
  Speaker();
  ~Speaker() override;

  void preload(const std::string& path) override { effect(path); }
  void playEffect(const std::string& path) override;
  void playMusic(const std::string& path, bool loop) override;
  void setMusicPaused(bool paused) override { paused ? Mix_PauseMusic() : Mix_ResumeMusic(); }
  void stopMusic() override { music_.reset(); }
  void setMusicVolume(float volume) override { Mix_VolumeMusic(static_cast<int>(volume * MIX_MAX_VOLUME)); }

 private:
  Mix_Chunk* effect(const std::string& path);

  bool open_ = false;
  std::map<std::string, std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)>> effects_;
  std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)> music_{nullptr, Mix_FreeMusic};
};

}  // namespace desktop
