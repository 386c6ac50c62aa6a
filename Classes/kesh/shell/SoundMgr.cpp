/*
 * Plays music and effects through the engine's audio, subject to two switches that init reads from
 * the preferences. Music state is kept in two flags of its own beside the engine's, while effects
 * share a map of last play times that thins out rapid repeats. Since init overwrites the switches,
 * the flags and the times of the preloaded effects, it belongs before any playing.
 */
#include "kesh/shell/SoundMgr.h"

#include "engine/audio/Audio.h"
#include "engine/core/Singleton.h"
#include "engine/io/Preferences.h"
#include "helpers/ServerClock.h"

namespace {

constexpr const char* kPreloadedTracks[] = {"game_loading.wav", "back.wav", "fight_back.wav"};

constexpr const char* kPreloadedEffects[] = {
    "logo.wav",
    "select_barrack.mp3",
    "select_gold.mp3",
    "select_oil.mp3",
    "select_build.mp3",
    "select_attack.mp3",
    "get_gold.mp3",
    "get_oil.mp3",
    "att_gold.mp3",
    "att_oil.mp3",
    "btn.m4a",
    "att_001.wav",
    "att_002.wav",
    "att_003.wav",
    "att_004.wav",
    "att_005.wav",
    "att_006.wav",
    "att_007.wav",
    "att_008.wav",
    "att_009.wav",
    "att_010.wav",
    "att_hero.wav",
    "walk_drop.m4a",
    "fight_start.wav",
    "building_uplevel.mp3",
    "building_destroy.mp3",
    "getexp.mp3",
    "levelup.mp3",
    "build_move.m4a",
    "build_ok.m4a",
    "btn.m4a",
    "hero_info.mp3",
    "hero_station.mp3",
    "station_success.mp3",
    "spin_button.m4a",
    "wheel_spin.mp3",
    "jackpot_win.mp3",
    "special_win.mp3",
    "standard_win.mp3",
    "wheel_stop.mp3",
};

std::string pathOf(std::string_view name) { return std::string("Sound/").append(name); }

}  // namespace

SoundMgr* SoundMgr::getSingleton() {
  static engine::Singleton<SoundMgr> instance;
  return &instance.get([] { return new SoundMgr; });
}

void SoundMgr::init() {
  for (const char* track : kPreloadedTracks) engine::audio().preloadMusic(pathOf(track));
  for (const char* effect : kPreloadedEffects) {
    engine::audio().preloadEffect(pathOf(effect));
    effectTimes_[effect] = 0;
  }
  musicOn = engine::preferences().getBool(kMusicSetting, true);
  soundOn = engine::preferences().getBool(kSoundSetting, true);
  musicPlaying_ = false;
  musicPaused_ = false;
}

void SoundMgr::playBackgroundMusic(std::string_view name) {
  if (!musicOn) return;
  engine::audio().playMusic(pathOf(name), true);
  musicPlaying_ = true;
}

void SoundMgr::pauseBackgroundMusic() {
  // Without a started track the pause is not recorded, although the engine is still told to pause.
  if (musicPlaying_) musicPaused_ = true;
  engine::audio().pauseMusic();
}

void SoundMgr::resumeBackgroundMusic() {
  if (musicOn) engine::audio().resumeMusic();
}

void SoundMgr::stopBackgroundMusic() {
  musicPlaying_ = false;
  musicPaused_ = false;
  engine::audio().stopMusic();
}

bool SoundMgr::isBackgroundMusicPlaying() const { return engine::audio().isMusicPlaying(); }

void SoundMgr::playEffect(std::string_view name, int minIntervalMs) {
  if (!soundOn) return;
  // An effect that was not preloaded gets its entry here, with a time of 0. The reference lets the
  // line at the end update the same entry.
  int64_t& lastPlayed = effectTimes_[std::string(name)];
  if (!kesh::hasLocalTimePassed(lastPlayed, minIntervalMs)) return;
  engine::audio().playEffect(pathOf(name));
  // Only a sound that is played moves the time, so dropped calls do not prolong the wait. With an
  // interval of 300, after a play at 1000 a call at 1200 is dropped and one at 1400 plays.
  lastPlayed = kesh::getCurTime();
}

void SoundMgr::playButtonSound(engine::Ref*) { playEffect("btn.m4a", 0); }
