// Every sound of the game. All are WAV data, whatever their names end in: a player goes by the content.

#include "builder/core/Source.h"
#include "builder/core/Step.h"
#include "builder/sound/Track.h"

namespace content::sound {
namespace {

const Voice kHarp{{{1, 1}, {2, 0.45}, {3, 0.2}, {4, 0.08}}, 0.004, 3.6};
const Voice kBell{{{1, 1}, {2, 0.3}, {3.01, 0.2}, {4.2, 0.12}}, 0.002, 6};
const Voice kCoin{{{1, 1}, {2.76, 0.5}, {5.4, 0.2}}, 0.001, 20};
const Voice kBlock{{{1, 1}, {2.4, 0.35}, {3.9, 0.12}}, 0.001, 42};
const Voice kDrum{{{1, 1}, {1.6, 0.4}, {2.3, 0.2}}, 0.002, 13};
const Voice kBubble{{{1, 1}}, 0.005, 16};
// With a decay below 2 this is a blown voice to Track::play, so a note sounds for nine tenths of
// its beats and leaves a gap before the next.
const Voice kFlute{{{1, 1}, {2, 0.18}, {3, 0.07}}, 0.05, 0.5, 0.004};
const Voice kHorn{{{1, 1}, {2, 0.65}, {3, 0.42}, {4, 0.24}, {5, 0.12}}, 0.035, 0.7, 0.002};
const Voice kBass{{{1, 1}, {2, 0.5}, {3, 0.15}}, 0.01, 2.4};

/// Three beats to the bar, in G.
Track villageTune() {
  constexpr double kBeat = 0.62;
  // Six half-beat notes fill a bar, so the eight bars last 24 beats, one verse. The blank that
  // opens the second piece keeps the joined text from holding "|G3", which pitchOf would refuse.
  constexpr const char* kChords =
      "G3 D4 G4 B4 G4 D4 | E3 B3 E4 G4 E4 B3 | C3 G3 C4 E4 C4 G3 | D3 A3 D4 F#4 D4 A3 |"
      " G3 D4 G4 B4 G4 D4 | C3 G3 C4 E4 C4 G3 | D3 A3 D4 F#4 D4 A3 | G3 D4 G4 B4 G4 D4";
  Track track;
  for (const int verse : {0, 1, 2}) {
    track.play(verse * 24 * kBeat, kBeat / 2, kChords, kHarp, 0.4)
        .play(verse * 24 * kBeat, kBeat * 3, "G2 E2 C2 D2 G2 C2 D2 G2", kBass, 0.4);
  }
  // Each verse has its own melody over the same chords, starting at beats 0, 24 and 48. The echo
  // goes before the loop, which folds its tail back into the opening; the other way round would
  // lengthen the track past 72 beats.
  return track
      .play(0, kBeat, "B4 - D5 | E5 - B4 | C5 E5 G5 | F#5 - D5 | D5 B4 D5 | E5 - C5 | A4 B4 A4 | G4 - .", kFlute, 0.5)
      .play(24 * kBeat, kBeat, "G5 - D5 | G5 F#5 E5 | E5 - G5 | A5 - F#5 | B5 A5 G5 | E5 G5 E5 | D5 - F#5 | G5 - .",
            kFlute, 0.42)
      .play(48 * kBeat, kBeat, "D6 . B5 | G5 . . | E6 . C6 | A5 . . | B5 . D6 | C6 . G5 | A5 . F#5 | G5 . .", kBell,
            0.22)
      .echo(kBeat * 0.75, 0.25)
      .loop(72 * kBeat);
}

/// A march in D minor.
Track battleTune() {
  constexpr double kBeat = 0.46;
  // One entry lasts four beats, two notes to the beat, and the eight run twice in 64 beats: beat
  // 45 gives 45 / 4 % 8 = 3, the pair "C2 C3".
  constexpr const char* kRoots[] = {"D2 D3", "D2 D3", "Bb1 Bb2", "C2 C3", "D2 D3", "F2 F3", "G2 G3", "A1 A2"};
  Track track;
  for (int beat = 0; beat < 64; ++beat) {
    const double now = beat * kBeat;
    track.play(now, kBeat / 2, kRoots[beat / 4 % 8], kHarp, 0.5);
    // A drum falls on even beats and a short hiss on odd ones; the last beat of four gets two more
    // hisses, at its half and three quarters.
    beat % 2 == 0 ? track.glide(now, 0.25, 110, 55, kDrum, 0.9) : track.rush(now, 0.14, 4000, 2000, 0.4);
    if (beat % 4 == 3)
      track.rush(now + kBeat / 2, 0.08, 4000, 2000, 0.3).rush(now + kBeat * 0.75, 0.08, 4000, 2000, 0.3);
  }
  return track
      .play(0, kBeat,
            "D4 - A3 D4 | F4 E4 D4 . | F4 - D4 F4 | G4 - E4 . | A4 - F4 D4 | C4 F4 A4 . | Bb4 A4 G4 D4 | E4 - - .",
            kHorn, 0.3)
      .play(32 * kBeat, kBeat,
            "A4 D5 E5 F5 | E5 D5 A4 . | Bb4 D5 F5 D5 | E5 - C5 . | D5 F5 A5 F5 | C5 - A4 . | G4 Bb4 D5 G5 | E5 - C#5 .",
            kFlute, 0.45)
      .echo(kBeat * 0.75, 0.18)
      .loop(64 * kBeat);
}

Track waitingTune() {
  constexpr double kBeat = 0.33;
  return Track()
      .play(0, kBeat,
            "G3 D4 A4 B4 D5 B4 A4 D4 | E3 B3 F#4 G4 B4 G4 F#4 B3 | C3 G3 D4 E4 G4 E4 D4 G3 | D3 A3 E4 F#4 A4 F#4 E4 A3",
            kHarp)
      .echo(kBeat * 1.5, 0.3)
      .loop(32 * kBeat);
}

Track knock(double hz) { return Track().glide(0, 0.08, hz * 1.3, hz, kBlock); }
// A note rings about 0.58 seconds (3.5 / 6) but the next comes after 0.075, so the notes pile up
// into a chord.
Track chime(const char* notes) { return Track().play(0, 0.075, notes, kBell); }
Track coins(const char* notes) { return Track().play(0, 0.055, notes, kCoin); }
Track thud(double hz) { return Track().glide(0, 0.2, hz * 2, hz, kDrum).rush(0, 0.1, 1200, 300, 0.6); }
Track blast(double length, double hz) {
  return Track().rush(0, length, 2200, 120, 1.6).glide(0, length / 2, hz * 2.5, hz, kDrum);
}
// The ringing tone enters 0.05 seconds into the hiss. At 2900 Hz the coin's 5.4 partial would lie
// at 15660 Hz, above half the sample rate, so Track::glide leaves it out.
Track clash(double hz) { return Track().rush(0, 0.09, 1500, 6000, 0.7).glide(0.05, 0.15, hz, hz, kCoin, 0.6); }
Track twang(double hz) { return Track().glide(0, 0.1, hz * 1.5, hz, kHarp, 0.6).rush(0.02, 0.16, 5000, 1500, 0.5); }
Track flare(double length) { return Track().rush(0, length, 400, 3500).glide(0, length / 2, 200, 420, kBubble, 0.3); }

Track bubbles(int count) {
  Track track;
  // Each bubble starts and ends higher than the one before: the first slides from 330 to 700 Hz,
  // the fourth from 600 to 1180.
  for (int i = 0; i < count; ++i) track.glide(i * 0.07, 0.08, 330 + 90 * i, 700 + 160 * i, kBubble);
  return track;
}

// The two lines share one beat and need the same number of steps to end together. The echo covers
// only the horns: what a caller adds afterwards stays dry.
Track fanfare(double beat, const char* upper, const char* lower) {
  return Track().play(0, beat, upper, kHorn).play(0, beat, lower, kHorn, 0.6).echo(0.13, 0.2);
}

Track wheelClatter() {
  Track track;
  // The gap grows by 5.5 percent with each knock, from 0.045 to about 0.22 seconds, which sounds
  // like a wheel slowing down.
  for (double time = 0, gap = 0.045; time < 3.5; time += gap, gap *= 1.055) track.glide(time, 0.03, 1100, 900, kBlock);
  return track;
}

// Shares of the full range for the loudest sample of a file. Track::toWav scales to them, so the
// levels inside a track only set its parts against each other.
constexpr double kMusic = 0.22, kLoud = 0.4, kNormal = 0.28, kFaint = 0.14;

class SoundFolder {
 public:
  explicit SoundFolder(const Job& job) : folder_(job.out / "Sound") {}

  void add(const std::string& name, const Track& track, double peak = kNormal) const {
    writeFile(folder_ / name, track.toWav(peak));
  }

 private:
  std::filesystem::path folder_;
};

void addInterface(const SoundFolder& folder) {
  folder.add("logo.wav", chime("G4 D5 G5 B5 D6").echo(0.18, 0.3));
  folder.add("btn.m4a", knock(620));
  folder.add("get_gems.m4a", chime("E6 B6 G#6 E7"));
  folder.add("getexp.mp3", chime("A5 E6"));
  folder.add("levelup.mp3", fanfare(0.12, "C5 E5 G5 C6 - - -", "E4 G4 C5 E5 - - -"));
  folder.add("hero_info.mp3", fanfare(0.14, "D4 A4 -", "D3 D4 -"));
  folder.add("hero_station.mp3", clash(1400));
  folder.add("station_success.mp3", chime("D5 F#5 A5 D6"));
  folder.add("spin_button.m4a", knock(300).rush(0.03, 0.25, 600, 4000, 0.4));
  folder.add("wheel_spin.mp3", wheelClatter(), kFaint);
  folder.add("wheel_stop.mp3", knock(420).play(0.05, 0.1, "C6", kBell, 0.5));
  folder.add("standard_win.mp3", chime("C5 E5 G5"));
  folder.add("special_win.mp3", chime("C5 E5 G5 C6 G5 C6 E6"));
  folder.add("jackpot_win.mp3", fanfare(0.11, "G4 G4 G4 C5 - E5 - G5 - - -", "E4 E4 E4 G4 - C5 - E5 - - -")
                                    .play(0.7, 0.06, "C7 G6 E7 C7 G7 E7 C7", kCoin));
}

void addVillage(const SoundFolder& folder) {
  folder.add("select_build.mp3", knock(340));
  folder.add("select_barrack.mp3", thud(110).glide(0.11, 0.2, 260, 130, kDrum));
  folder.add("select_attack.mp3", knock(260).glide(0.04, 0.12, 880, 880, kCoin, 0.4));
  folder.add("select_gold.mp3", coins("B6 E7"), kFaint);
  folder.add("select_oil.mp3", bubbles(1));
  folder.add("get_gold.mp3", coins("E6 B6 G#6 E7 B6 E7"));
  folder.add("get_oil.mp3", bubbles(4));
  folder.add("build_move.m4a", knock(480), kFaint);
  folder.add("build_ok.m4a", thud(90));
  folder.add("building_uplevel.mp3", Track().play(0, 0.15, "E4 E4 A4", kBlock));
  folder.add("building_finished.mp3", chime("G5 B5 D6 G6"));
  folder.add("training_finished.m4a", fanfare(0.1, "G4 C5 -", "E4 G4 -"), kFaint);
}

void addBattle(const SoundFolder& folder) {
  folder.add("fight_start.wav", fanfare(0.2, "D4 - A4 - - -", "D3 - D4 - - -").glide(0, 0.3, 120, 55, kDrum, 2), kLoud);
  folder.add("win.wav", fanfare(0.16, "G4 G4 C5 - E5 - D5 E5 G5 - - - -", "E4 E4 G4 - C5 - B4 C5 E5 - - - -"), kLoud);
  folder.add("lose.wav", fanfare(0.3, "A4 G4 F4 E4 D4 - -", "F4 E4 D4 C#4 A3 - -"));
  folder.add("walk_drop.m4a", thud(140), kFaint);
  folder.add("att_gold.mp3", coins("G#6 E7"), kFaint);
  folder.add("att_oil.mp3", bubbles(2), kFaint);
  folder.add("building_destroy.mp3", blast(0.8, 45).play(0.18, 0.08, "G3 C4 . E3 A3", kBlock, 0.4), kLoud);
  folder.add("building_attack_10101_0.mp3", blast(0.3, 70));
  folder.add("building_attack_10201_0.mp3", blast(0.5, 48));
  folder.add("building_attack_10401_0.mp3", blast(0.5, 55));
  folder.add("building_attack_10601_0.mp3", twang(130));
}

void addUnits(const SoundFolder& folder) {
  struct Unit {
    int number;
    double voiceHz;
    Track attack;
  };
  constexpr int kHero = 301;
  const Unit units[] = {
      {1, 330, clash(1900)},
      {2, 440, twang(300)},
      {3, 620, clash(2900)},
      {4, 90, thud(55)},
      {5, 520, flare(0.35)},
      {6, 160, Track().glide(0, 0.3, 1400, 600, kFlute)},
      {7, 390, flare(0.25)},
      {8, 780, chime("E6 A6")},
      {9, 900, flare(0.45)},
      {10, 120, thud(75)},
      {kHero, 200, thud(65).glide(0, 0.25, 700, 700, kCoin, 0.6)},
  };
  for (const auto& [number, hz, attack] : units) {
    const std::string suffix = std::to_string(number) + ".m4a";
    // The unit's pitch colours its deploy and death sounds: a call rising by half here, a cry
    // falling from 1.3 to 0.6 of it below.
    folder.add("player_deploy_" + suffix, thud(130).glide(0.03, 0.1, hz, hz * 1.5, kFlute, 0.8), kFaint);
    folder.add("player_attack_" + suffix, attack, kFaint);
    folder.add("player_death_" + suffix,
               Track().glide(0, 0.25, hz * 1.3, hz * 0.6, kFlute).rush(0.1, 0.2, 1500, 400, 0.4), kFaint);
    // Adding 1000 and dropping the first digit pads the number to three: 7 becomes 1007, then
    // "007". The hero's 301 takes a name instead. The attack is written a second time under this
    // name.
    folder.add(number == kHero ? "att_hero.wav" : "att_" + std::to_string(1000 + number).substr(1) + ".wav", attack,
               kFaint);
  }
}

// Takes nothing from the source folder: the notes and numbers above are the whole input.
const Step kSounds("sounds", "Synthesises the effects and the music", [](const Job& job) {
  const SoundFolder folder(job);
  addInterface(folder);
  addVillage(folder);
  addBattle(folder);
  addUnits(folder);
  folder.add("game_loading.wav", waitingTune(), kMusic);
  folder.add("fight_back.wav", battleTune(), kMusic);
  // Last, since the build takes this file to stand for all of them.
  folder.add("back.wav", villageTune(), kMusic);
});

}  // namespace
}  // namespace content::sound
