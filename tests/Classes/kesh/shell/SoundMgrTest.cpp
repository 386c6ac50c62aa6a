/*
 * Checks which calls the sound manager passes on to the audio backend, whose record of effects and
 * music the tests read. An effect is held back by the time since its own last play, taken from the
 * test's clock, and by the switches set in the preferences before init.
 */
#include "kesh/shell/SoundMgr.h"

#include <gmock/gmock.h>

#include <string>

#include "support/EngineTest.h"

namespace {

using testing::ElementsAre;

class Sound : public support::EngineTest {
 protected:
  Sound() {
    sound = SoundMgr();  // The manager outlives each test; each starts with a fresh one.
    // The least whole sound: a wave container whose one chunk holds no samples.
    using namespace std::string_literals;
    // The size field of 12 counts WAVE, data and the empty chunk's length, 4 bytes each. The s
    // suffix keeps the zero bytes, at which a plain literal would end.
    const std::string silence = "RIFF\x0c\0\0\0WAVEdata\0\0\0\0"s;
    for (const char* name : {"a", "b", "tune"}) content.write(std::string("Sound/") + name, silence);
  }

  SoundMgr& sound = *SoundMgr::getSingleton();
};

TEST_F(Sound, EachEffectKeepsItsOwnIntervalFromItsLastPlay) {
  sound.playEffect("a", 300);
  clock.advanceMs(299);
  sound.playEffect("a", 300);
  sound.playEffect("b", 300);
  clock.advanceMs(1);
  sound.playEffect("a", 300);
  // An interval of 0 lets the effect play again within the same millisecond.
  sound.playEffect("a", 0);
  EXPECT_THAT(audio.effects, ElementsAre("a", "b", "a", "a"));
}

TEST_F(Sound, AClockSetBackCountsAsTimeEnoughAndTheIntervalRunsFromThere) {
  sound.playEffect("a", 300);
  clock.advanceMs(-60'000);
  sound.playEffect("a", 300);
  clock.advanceMs(299);
  sound.playEffect("a", 300);
  clock.advanceMs(1);
  sound.playEffect("a", 300);
  EXPECT_THAT(audio.effects, ElementsAre("a", "a", "a"));
}

TEST_F(Sound, WhatIsSwitchedOffLeavesNoTrace) {
  engine::preferences().setBool("GAME_SETTING_MUSIC", false);
  engine::preferences().setBool("GAME_SETTING_SOUND", false);
  sound.init();
  sound.playEffect("a", 300);
  sound.playBackgroundMusic("tune");
  sound.pauseBackgroundMusic();
  EXPECT_EQ(audio.music, "");
  EXPECT_FALSE(sound.isBackgroundMusicPaused());

  // The clock has not moved since the silent call, so this play shows that the call recorded no
  // time.
  sound.soundOn = true;
  sound.playEffect("a", 300);
  EXPECT_THAT(audio.effects, ElementsAre("a"));
}

TEST_F(Sound, MusicCountsAsPausedUntilItIsStopped) {
  sound.init();
  sound.playBackgroundMusic("tune");
  sound.pauseBackgroundMusic();
  EXPECT_FALSE(sound.isBackgroundMusicPlaying());
  sound.resumeBackgroundMusic();
  EXPECT_TRUE(sound.isBackgroundMusicPlaying() && sound.isBackgroundMusicPaused());
  sound.stopBackgroundMusic();
  EXPECT_FALSE(sound.isBackgroundMusicPlaying() || sound.isBackgroundMusicPaused());
}

}  // namespace
