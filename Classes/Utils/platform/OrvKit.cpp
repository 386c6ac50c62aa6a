/*
 * Resets the session and clock values at launch, then stores the bundle version.
 */
#include "Utils/platform/OrvKit.h"

#include "Utils/platform/CAppPlatform.h"
#include "engine/core/Singleton.h"
#include "engine/io/Preferences.h"
#include "helpers/ServerClock.h"

OrvKit* OrvKit::sharedKit() {
  static engine::Singleton<OrvKit> instance;
  return &instance.get([] { return new OrvKit; });
}

void OrvKit::init() {
  sessionId.clear();
  m_currentTime = -1;
  // Takes the local time as the starting point, while -1 above marks the server's time as unset.
  m_currentMilliSecond = getLocalTimeMs();
  engine::preferences().setString("DATA_APP_VERSION", CAppPlatform::sharedAppPlatform()->getBundleVersion());
  engine::preferences().flush();
}
