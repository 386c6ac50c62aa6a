#include <gtest/gtest.h>

#include "fuzz/Target.h"
#include "fuzz/Worker.h"
#include "support/TempDir.h"

namespace fuzz {

void PrintTo(const TargetKind& kind, std::ostream* out) { *out << kind.name; }

namespace {

class FuzzTarget : public testing::TestWithParam<TargetKind> {};

TEST_P(FuzzTarget, BearsItsSeedsAndWhatOnceFoundAFault) {
  constexpr int kCpuSeconds = 60;
  const TargetKind& kind = GetParam();
  const std::unique_ptr<Target> target = kind.make(TOVRA_CONTENT_DIR);
  const support::TempDir seeds;
  writeSeeds(kind, *target, seeds.path());

  for (const auto& folder : {seeds.path(), std::filesystem::path(TOVRA_FUZZ_DIR) / "cases" / kind.name}) {
    for (const auto& input : readInputs(folder)) {
      const Report report = Worker([&](std::string_view bytes) { target->run(bytes); }, kCpuSeconds).run(input.second);
      EXPECT_FALSE(report) << input.first << ":\n" << *report;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(, FuzzTarget, testing::ValuesIn(targetKinds().begin(), targetKinds().end()),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace fuzz
