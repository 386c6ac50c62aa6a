#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "builder/core/Registered.h"

namespace content {

/// What one run of the builder was asked to do.
struct Job {
  std::filesystem::path source;
  std::filesystem::path out;
  std::vector<std::string> arguments;
};

/// A subcommand of the builder. It reports a failure by throwing.
///
///     const Step kSounds("sounds", "Synthesises the effects and the music", writeSounds);
struct Step : Registered<Step> {
  Step(const char* name, const char* summary, void (*run)(const Job&)) : name(name), summary(summary), run(run) {
    enlist(this);
  }

  const char* name;
  const char* summary;
  void (*run)(const Job&);
};

}  // namespace content
