#include "engine/audio/Audio.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

std::uint32_t littleEndian(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 4; i-- > 0;) value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

/// Whether a sound in chunks runs whole to the end that its header gives, with its samples inside. The decoders play a
/// file that is cut off as far as it goes, so this is the only place where it shows. Other containers pass.
bool isWholeSound(std::string_view bytes) {
  constexpr std::size_t kHeader = 12;
  constexpr std::size_t kChunkHeader = 8;
  if (bytes.size() < kHeader) return false;
  if (!bytes.starts_with("RIFF")) return true;
  if (bytes.substr(8, 4) != "WAVE") return false;
  const std::uint64_t end = std::uint64_t{littleEndian(bytes, 4)} + kChunkHeader;
  if (end > bytes.size()) return false;
  for (std::uint64_t at = kHeader; at + kChunkHeader <= end;) {
    const std::uint64_t length = littleEndian(bytes, at + 4);
    if (bytes.substr(at, 4) == "data") return length <= end - at - kChunkHeader;
    at += kChunkHeader + length + length % 2;
  }
  return false;
}

}  // namespace

bool Audio::isThere(const std::string& name) {
  const std::string path = files().fullPath(name);
  auto verdict = verdicts_.find(path);
  if (verdict == verdicts_.end()) {
    const std::optional<std::string> bytes = files().read(name);
    verdict = verdicts_.emplace(path, bytes && isWholeSound(*bytes)).first;
  }
  if (!verdict->second) logMissing("sound", name);
  return verdict->second;
}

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
  verdicts_.clear();
}

Audio& audio() {
  static Singleton<Audio> instance;
  return instance.get();
}

}  // namespace engine
