#pragma once

#include <map>
#include <string>

#include "driver/Stage.h"

namespace driver {

using Variables = std::map<std::string, std::string>;

/// The text of a value, or the decimal text of a sum such as `$gold - 250`; tests/play/README.md has the notation.
std::string evaluate(std::span<const std::string> words, Stage& stage, const Variables& variables);

/// Of `A B` (they are equal) or `A op B`.
struct Verdict {
  bool holds;
  std::string found;  ///< The two sides as they were.
};
Verdict compare(std::span<const std::string> words, Stage& stage, const Variables& variables);

}  // namespace driver
