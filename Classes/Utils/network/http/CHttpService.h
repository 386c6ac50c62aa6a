#pragma once

#include <json/forwards.h>

#include <string>

#include "engine/core/Ref.h"
#include "engine/io/PropertyList.h"

/// The platform kit's own services on the game server.
class CHttpService : public engine::Ref {
 public:
  static CHttpService* sharedHttpService();

  void serverList();
  void serverConfig();
  /// Reads the sale logs and removes each of them.
  void saleLogs();
  void removeSaleLogs(const std::string& uuid);

  void onRequestSucceed(const engine::Dictionary& reply);
  void onRequestException(const engine::Dictionary& reply);

 private:
  void post(const char* key, Json::Value data);
};
