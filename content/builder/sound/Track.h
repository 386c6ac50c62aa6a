#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace content::sound {

/// How an instrument sounds: a few partials that die away, the higher ones sooner.
struct Voice {
  struct Partial {
    double ratio;  ///< To the note's frequency.
    double level;
  };

  std::vector<Partial> partials;
  double attackSeconds;
  double decayPerSecond;
  double vibrato = 0;  ///< As a share of the frequency.
};

/// The frequency of a note such as "C4", "F#5" or "Bb3". Throws on anything else.
double pitchOf(std::string_view note);

/// A mono sound that is built by adding to it. Times are seconds.
class Track {
 public:
  static constexpr int kSampleRate = 22050;

  /// A tone that slides from one frequency to another.
  Track& glide(double start, double length, double fromHz, double toHz, const Voice& voice, double level = 1);
  /// Notes separated by blanks, one to a beat. A "." rests, a "-" holds the note before, and "|" is only for the eye.
  Track& play(double start, double beat, std::string_view notes, const Voice& voice, double level = 1);
  /// A hiss that dies away, dulled above a cut-off that slides from one frequency to another.
  Track& rush(double start, double length, double fromHz, double toHz, double level = 1);
  Track& echo(double delay, double level);
  /// Cuts the track to this length and adds what rang on to its beginning, so that it repeats without a seam.
  Track& loop(double length);

  /// A 16-bit WAV file whose loudest sample has this share of the full range.
  std::string toWav(double peak) const;

 private:
  /// The samples from `start` on, with room for `count`.
  float* reach(double start, int count);

  std::vector<float> samples_;
};

}  // namespace content::sound
