/*
 * Stores server time together with the device time at that reading; a read adds the device's
 * progress to the first and renews the second, so both must change together.
 */
#include "helpers/ServerClock.h"

#include "engine/core/Clock.h"

int64_t m_currentTime = -1;
int64_t m_currentMilliSecond = 0;

int64_t getLocalTimeMs() { return engine::wallClock().nowMs(); }

int64_t getServerSeconds() {
  const int64_t now = getLocalTimeMs();
  m_currentTime += now - m_currentMilliSecond;
  m_currentMilliSecond = now;
  return m_currentTime / kMsPerSecond;
}

void setServerTime(int64_t milliseconds) {
  m_currentMilliSecond = getLocalTimeMs();
  m_currentTime = milliseconds;
}
