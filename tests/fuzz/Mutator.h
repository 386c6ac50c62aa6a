#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

/// Changes an input that is made of lines, mostly so that it stays well-formed: one input costs milliseconds, too much
/// to spend on the parsers' first check. Its dictionary is the seeds' lines and the numbers in them.
class Mutator {
 public:
  /// Changes bytes blindly.
  using Scrambler = std::function<void(std::string&)>;

  explicit Mutator(Scrambler scramble) : scramble_(std::move(scramble)) {}

  void learn(std::string_view seed);
  std::string mutate(std::string_view input, std::uint32_t randomSeed);

 private:
  using Lines = std::vector<std::string>;

  std::size_t below(std::size_t bound) { return random_() % bound; }
  const auto& anyOf(const auto& choices) { return choices[below(std::size(choices))]; }

  void changeLines(Lines& lines);
  void changeNumber(std::string& line);
  std::string anotherNumber(const std::string& label, std::int64_t value);
  void changeText(std::string& line);

  Scrambler scramble_;
  std::minstd_rand random_;
  std::map<std::string, Lines> linesByKind_;
  std::map<std::string, std::vector<std::int64_t>> numbersByLabel_;
};

}  // namespace fuzz
