#pragma once

#include <functional>

namespace Json {
class Value;
}

namespace kesh {

class Building;

/// Takes the server's replies from HttpClient.
class NetListener {
 public:
  virtual ~NetListener() = default;

  /// Takes one reply, named by its "cid". False withholds it from the listeners registered later.
  virtual bool onProc(const Json::Value& reply) = 0;

  /// Set by HttpClient when the listener leaves while a reply is being offered; that pass then erases its entry.
  bool removed = false;

  /// Run, if set, when HttpClient erases the entry. It may destroy the listener, so call a copy of it.
  std::function<void()> releaseCallback;
};

/// Takes the game state's notifications from LogicInfo.
class NotifyListener {
 public:
  virtual ~NotifyListener() = default;

  /// The meaning of `data` depends on the id, a NotifyId. False stops delivery to the listeners registered later.
  virtual bool onNotify(int id, const void* data) = 0;
};

/// Hears from PlayerScene which building is selected.
class SelectBuildingListener {
 public:
  virtual ~SelectBuildingListener() = default;

  virtual void onSelect(bool selected, Building* building) = 0;
};

}  // namespace kesh
