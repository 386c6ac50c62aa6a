#include <gmock/gmock.h>

#include "support/CleanStart.h"

namespace {

// After the fixture is gone, so that the next test finds the process as it was at launch. A test that passes alone
// then passes in any order among the others.
class CleanStartAfterEachTest : public testing::EmptyTestEventListener {
  void OnTestEnd(const testing::TestInfo&) override { support::startAfresh(); }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new CleanStartAfterEachTest);
  return RUN_ALL_TESTS();
}
