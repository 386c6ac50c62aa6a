/*
 * Checks that note names turn into pitches and that a looped track carries the tail of a note
 * round to its start.
 */
#include "builder/sound/Track.h"

#include <gtest/gtest.h>

namespace content::sound {
namespace {

TEST(Track, ReadsNoteNames) {
  EXPECT_DOUBLE_EQ(pitchOf("A4"), 440);
  EXPECT_NEAR(pitchOf("C4"), 261.63, 0.01);
  EXPECT_DOUBLE_EQ(pitchOf("A#2"), pitchOf("Bb2"));
  for (const char* wrong : {"", "H4", "C", "C#"}) EXPECT_THROW(pitchOf(wrong), std::runtime_error) << wrong;
}

TEST(Track, ALoopBeginsWithWhatRangOnPastItsEnd) {
  constexpr int kHeaderSize = 44;
  // The note sounds from 0.9 s to 1.2 s, so in a loop of one second its last 0.2 s fall at the
  // start: 0.1 s is heard, 0.5 s is silent.
  const Voice steady{{{1, 1}}, 0.01, 0};
  const std::string wav = Track().glide(0.9, 0.3, 440, 440, steady).loop(1).toWav(0.5);
  const auto isSilent = [&wav](double seconds) {
    return wav.substr(kHeaderSize + 2 * static_cast<int>(seconds * Track::kSampleRate), 100) == std::string(100, '\0');
  };

  EXPECT_EQ(wav.size(), kHeaderSize + 2u * Track::kSampleRate);
  EXPECT_FALSE(isSilent(0.1));
  EXPECT_TRUE(isSilent(0.5));
}

}  // namespace
}  // namespace content::sound
