#include "engine/audio/Audio.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

bool isThere(const std::string& name) {
  const bool there = files().exists(name);
  if (!there) logMissing("sound", name);
  return there;
}

}  // namespace

void Audio::preloadEffect(const std::string& name) {
  if (isThere(name) && device_) device_->preload(files().fullPath(name));
}

void Audio::playEffect(const std::string& name) {
  if (isThere(name) && device_) device_->playEffect(files().fullPath(name));
}

// Music is streamed, so there is nothing to load ahead.
void Audio::preloadMusic(const std::string& name) { isThere(name); }

void Audio::playMusic(const std::string& name, bool loop) {
  stopMusic();
  musicStarted_ = isThere(name);
  if (musicStarted_ && device_) device_->playMusic(files().fullPath(name), loop);
}

void Audio::pauseMusic() { setMusicPaused(true); }

void Audio::resumeMusic() { setMusicPaused(false); }

void Audio::setMusicPaused(bool paused) {
  musicPaused_ = paused;
  if (device_) device_->setMusicPaused(paused);
}

void Audio::stopMusic() {
  musicStarted_ = musicPaused_ = false;
  if (device_) device_->stopMusic();
}

void Audio::setMusicVolume(float volume) {
  if (device_) device_->setMusicVolume(volume);
}

void Audio::end() {
  stopMusic();
  device_ = nullptr;
}

Audio& audio() {
  static Singleton<Audio> instance;
  return instance.get();
}

}  // namespace engine
