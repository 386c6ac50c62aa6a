/*
 * Builds sounds by adding samples to one buffer that grows as needed, so overlapping notes mix.
 * Notes in text become pitches, each pitch a sum of decaying sines, and hisses come from filtered
 * noise. Echo and loop work on what the buffer holds by then, so they belong after the parts they
 * should affect, with loop last. Nothing is limited on the way; toWav scales the finished sum to
 * the wanted peak.
 */
#include "builder/sound/Track.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>

#include "builder/core/Source.h"

namespace content::sound {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kReleaseSeconds = 0.06;

int samplesIn(double seconds) { return static_cast<int>(std::lround(seconds * Track::kSampleRate)); }

// Equal times give equal ratios, as the ear hears pitch: halfway from 110 to 55 Hz is about 77.8.
// Both ends must be above zero.
double slide(double from, double to, double progress) {
  return from == to ? from : from * std::pow(to / from, progress);
}

void appendLittleEndian(std::string& bytes, int value, int byteCount) {
  for (int i = 0; i < byteCount; ++i) bytes += static_cast<char>(value >> 8 * i);
}

}  // namespace

double pitchOf(std::string_view note) {
  constexpr std::string_view kSemitones = "C D EF G A B";
  // The blanks stand for the black keys, so the place of a letter is its semitone above C: E is 4,
  // F is 5.
  const size_t step = note.size() == 2 || note.size() == 3 ? kSemitones.find(note.front()) : std::string_view::npos;
  if (step == std::string_view::npos || note.back() < '0' || note.back() > '8') {
    throw std::runtime_error("not a note: '" + std::string(note) + "'");
  }
  // For "Bb3" this is 36 + 11 - 1 = 46, eleven semitones below A4, or about 233 Hz.
  const int fromC0 = 12 * (note.back() - '0') + static_cast<int>(step) + (note[1] == '#') - (note[1] == 'b');
  constexpr int kConcertA = 57;
  return 440 * std::exp2((fromC0 - kConcertA) / 12.0);
}

// New samples are zero. The pointer holds only until the next call, since resizing may move the
// buffer.
float* Track::reach(double start, int count) {
  const int first = samplesIn(start);
  samples_.resize(std::max<size_t>(samples_.size(), first + count));
  return samples_.data() + first;
}

Track& Track::glide(double start, double length, double fromHz, double toHz, const Voice& voice, double level) {
  const int count = samplesIn(length + kReleaseSeconds);
  float* out = reach(start, count);
  for (const auto& [ratio, share] : voice.partials) {
    if (ratio * std::max(fromHz, toHz) > kSampleRate / 2.0) continue;
    const double decay = std::exp(-voice.decayPerSecond * std::sqrt(ratio) / kSampleRate);
    double phase = 0, strength = level * share;
    for (int i = 0; i < count; ++i, strength *= decay) {
      const double time = static_cast<double>(i) / kSampleRate;
      const double waver = voice.vibrato == 0 ? 1 : 1 + voice.vibrato * std::sin(kTurn * 5.5 * time);
      // Summing the phase step by step keeps the wave unbroken while the pitch slides; past the
      // length the pitch stays at its end.
      phase += kTurn * ratio * waver * slide(fromHz, toHz, std::min(1.0, time / length)) / kSampleRate;
      const double envelope = std::min({time / voice.attackSeconds, 1.0, 1 - (time - length) / kReleaseSeconds});
      out[i] += strength * envelope * std::sin(phase);
    }
  }
  return *this;
}

Track& Track::play(double start, double beat, std::string_view notes, const Voice& voice, double level) {
  std::vector<std::string> steps = split(notes, ' ');
  std::erase_if(steps, [](const std::string& step) { return step.empty() || step == "|"; });
  for (size_t i = 0; i < steps.size(); ++i) {
    // A "-" after a note was already counted into its beats, so here it only moves time on.
    if (steps[i] == "." || steps[i] == "-") continue;
    size_t beats = 1;
    while (i + beats < steps.size() && steps[i + beats] == "-") ++beats;
    // What is struck or plucked rings on; what is blown stops with its beat.
    const double length =
        voice.decayPerSecond > 2 ? std::max(beats * beat, 3.5 / voice.decayPerSecond) : beats * beat * 0.9;
    glide(start + i * beat, length, pitchOf(steps[i]), pitchOf(steps[i]), voice, level);
  }
  return *this;
}

Track& Track::rush(double start, double length, double fromHz, double toHz, double level) {
  const int count = samplesIn(length);
  float* out = reach(start, count);
  // Seeding from place and length gives the same hiss on each build.
  std::minstd_rand random(samplesIn(start) + count);
  double once = 0, twice = 0;
  for (int i = 0; i < count; ++i) {
    const double progress = static_cast<double>(i) / count;
    const double follow = 1 - std::exp(-kTurn * slide(fromHz, toHz, progress) / kSampleRate);
    once += follow * (2.0 * random() / std::minstd_rand::max() - 1 - once);
    twice += follow * (once - twice);
    // Dividing by the root of the follow makes up for the loudness a low cut-off takes away; the
    // first 60 samples fade in to avoid a click.
    out[i] += level * twice / std::sqrt(follow) * std::min(1.0, i / 60.0) * (1 - progress) * (1 - progress);
  }
  return *this;
}

Track& Track::echo(double delay, double level) {
  constexpr int kRepeats = 3;
  const size_t lag = samplesIn(delay);
  samples_.resize(samples_.size() + kRepeats * lag);
  // Going forwards reads samples that already hold echoes, so repeats fade by powers: at 0.25 they
  // are 0.25, 0.0625 and about 0.0156.
  for (size_t i = lag; i < samples_.size(); ++i) samples_[i] += level * samples_[i - lag];
  return *this;
}

Track& Track::loop(double length) {
  const size_t count = samplesIn(length);
  // The modulo wraps a tail longer than the loop more than once; the length must be above zero.
  for (size_t i = count; i < samples_.size(); ++i) samples_[i % count] += samples_[i];
  samples_.resize(count);
  return *this;
}

std::string Track::toWav(double peak) const {
  constexpr int kHeaderAfterSize = 36, kFormatSize = 16, kPcm = 1, kChannels = 1, kSampleBytes = 2;
  const int dataSize = static_cast<int>(samples_.size()) * kSampleBytes;
  std::string bytes = "RIFF";
  appendLittleEndian(bytes, kHeaderAfterSize + dataSize, 4);
  bytes += "WAVEfmt ";
  const std::pair<int, int> format[] = {{kFormatSize, 4},
                                        {kPcm, 2},
                                        {kChannels, 2},
                                        {kSampleRate, 4},
                                        {kSampleRate * kSampleBytes, 4},
                                        {kSampleBytes, 2},
                                        {8 * kSampleBytes, 2}};
  for (const auto& [value, size] : format) appendLittleEndian(bytes, value, size);
  bytes += "data";
  appendLittleEndian(bytes, dataSize, 4);

  // The floor keeps a silent track from dividing by zero.
  float loudest = 1e-6f;
  for (const float sample : samples_) loudest = std::max(loudest, std::abs(sample));
  for (const float sample : samples_)
    appendLittleEndian(bytes, std::lround(sample / loudest * peak * INT16_MAX), kSampleBytes);
  return bytes;
}

}  // namespace content::sound
