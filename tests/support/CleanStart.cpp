#include "support/CleanStart.h"

#include "GameLayer.h"
#include "engine/app/Application.h"
#include "engine/app/Director.h"
#include "engine/core/Singleton.h"
#include "form/ChatUI.h"
#include "form/MailUI.h"
#include "helpers/ServerClock.h"
#include "support/Tables.h"

namespace support {
namespace {

// One that the game made for itself lives until the process ends; it ends now, as when the host closes.
void endTheApplication() { delete engine::Application::current(); }

// As when the game closes: the scene leaves the stage while all that it uses is still there, and lets go of what it
// registered on entering (open boxes, touch priorities).
void endTheScene() {
  engine::director().end();
  engine::director().startAnimation();
  engine::director().update(0);
}

// What lives outside the singletons, back at the values that it starts a process with.
void resetPlainStatics() {
  m_currentTime = -1;
  m_currentMilliSecond = 0;
  m_timesOut = 0;
  MailUI::m_pageIndex = MailUI::kDefenses;
  MailUI::mailViewSize = {};
  ChatUI::requestHelpUserId = -1;
}

}  // namespace

void startAfresh() {
  endTheApplication();
  endTheScene();
  engine::singletons::endAll();
  resetPlainStatics();
  forgetAmendments();
}

}  // namespace support
