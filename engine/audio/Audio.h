#pragma once

#include <map>
#include <string>

namespace engine {

/// The seam to the sound device. Paths are full paths of files that exist.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void preload(const std::string& path) = 0;
  virtual void playEffect(const std::string& path) = 0;
  virtual void playMusic(const std::string& path, bool loop) = 0;
  virtual void setMusicPaused(bool paused) = 0;
  virtual void stopMusic() = 0;
  virtual void setMusicVolume(float volume) = 0;
};

/// Music and effects by the names of the app's files. A file that is missing or cut short is logged each time that it
/// is asked for, and neither played nor handed to the device. Without a device it is silent and behaves the same.
class Audio {
 public:
  /// Not owned; null for none.
  void setDevice(AudioDevice* device) { device_ = device; }

  void preloadEffect(const std::string& name);
  void playEffect(const std::string& name);

  void preloadMusic(const std::string& name);
  void playMusic(const std::string& name, bool loop);
  void pauseMusic();
  void resumeMusic();
  void stopMusic();
  /// From 0 to 1.
  void setMusicVolume(float volume);
  /// Started, and neither stopped nor paused.
  bool isMusicPlaying() const { return musicStarted_ && !musicPaused_; }

  /// Stops the music and lets go of the device.
  void end();

 private:
  void setMusicPaused(bool paused);
  /// Whether the file is there and whole; it is read once.
  bool isThere(const std::string& name);

  AudioDevice* device_ = nullptr;
  bool musicStarted_ = false;
  bool musicPaused_ = false;
  std::map<std::string, bool> verdicts_;  ///< By full path.
};

Audio& audio();

}  // namespace engine
