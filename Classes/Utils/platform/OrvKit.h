#pragma once

#include <string>

/// The entry object of the platform kit.
class OrvKit {
 public:
  static OrvKit* sharedKit();

  /// Forgets the session, marks the server clock as not set and records the app's version. Runs first at launch.
  void init();

  bool connectedToNetwork() { return true; }
  void getServerInfo() {}

  /// What CHttpRequest puts in its "sid" field.
  std::string sessionId;
};
