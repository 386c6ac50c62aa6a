/*
 * Makes singletons on first use, ends them together and checks the order through a journal that
 * their constructors and destructors write to. Each accessor keeps its holder in a function
 * static, so after an end the next call makes a new object.
 */
#include "engine/core/Singleton.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/scene/Node.h"

namespace {

using namespace engine;
using ::testing::ElementsAre;

std::vector<std::string> journal;

struct Younger {
  Younger() { journal.emplace_back("younger made"); }
  ~Younger() { journal.emplace_back("younger ended"); }
};

Younger& younger() {
  static Singleton<Younger> instance;
  return instance.get();
}

/// Needs the younger one on its way out, as a form that unregisters itself does.
struct Older {
  Older() { journal.emplace_back("older made"); }
  // Calling younger() here makes it again after it has ended, so endAll must go on until nothing
  // new is left.
  ~Older() {
    younger();
    journal.emplace_back("older ended");
  }
};

Older& older() {
  static Singleton<Older> instance;
  return instance.get();
}

struct Service : Ref {
  ~Service() override { journal.emplace_back("service ended"); }
};

Service& service() {
  static Singleton<Service> instance;
  return instance.get();
}

class Singletons : public ::testing::Test {
 protected:
  Singletons() {
    // Ending what an earlier test left behind writes to the journal, so it is cleared afterwards.
    singletons::endAll();
    journal.clear();
  }
};

TEST_F(Singletons, EndTheLatestFirstWithWhatTheirDestructorsMakeAndComeBackAfreshOnTheNextUse) {
  Older* first = &older();
  younger();
  EXPECT_EQ(&older(), first);

  singletons::endAll();
  EXPECT_THAT(journal, ElementsAre("older made", "younger made", "younger ended", "younger made", "older ended",
                                   "younger ended"));

  journal.clear();
  older();
  EXPECT_THAT(journal, ElementsAre("older made"));
}

TEST_F(Singletons, AHeldCountedOneOutlivesItsEndUntilItIsLetGo) {
  RefPtr<Service> held(&service());

  singletons::endAll();
  EXPECT_THAT(journal, ElementsAre());
  // The held object still exists, so the new one cannot share its address.
  EXPECT_NE(&service(), held.get());

  held.reset();
  EXPECT_THAT(journal, ElementsAre("service ended"));
}

TEST_F(Singletons, LeaveNoPostedTaskOrPendingReleaseBehind) {
  const int before = Ref::liveCount();
  bool ran = false;
  postToMainThread([&ran] { ran = true; });
  // Nobody holds this node; endAll must release it without a frame being run.
  Node::create();

  singletons::endAll();
  runPostedTasks();
  EXPECT_FALSE(ran);
  EXPECT_EQ(Ref::liveCount(), before);
}

}  // namespace
