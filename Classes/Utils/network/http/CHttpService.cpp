/*
 * Posts small keyed requests to the game server through CHttpRequest, with this one object as the
 * receiver of the replies. Successful replies are told apart by the "key" their request carried,
 * and only that of saleLogs leads to a further step: a removal request for each entry that names
 * its "UUID".
 */
#include "Utils/network/http/CHttpService.h"

#include <utility>

#include "Utils/network/http/CHttpRequest.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"

namespace {

constexpr const char* kSaleLogs = "lssl";

Json::Value objectWith(const char* name, Json::Value value) {
  Json::Value object;
  object[name] = std::move(value);
  return object;
}

/// Null when the member is missing or of another kind.
template <typename Kind>
const Kind* memberOf(const engine::Dictionary* dictionary, const char* name) {
  const engine::Value* value = dictionary ? dictionary->find(name) : nullptr;
  return value ? value->as<Kind>() : nullptr;
}

}  // namespace

CHttpService* CHttpService::sharedHttpService() {
  static engine::Singleton<CHttpService> instance;
  return &instance.get([] { return new CHttpService; });
}

void CHttpService::serverList() { post("LSEN", objectWith("all", true)); }

void CHttpService::serverConfig() { post("upnf", {}); }

void CHttpService::saleLogs() { post(kSaleLogs, {}); }

void CHttpService::removeSaleLogs(const std::string& uuid) { post("rmsl", objectWith("uuids", uuid)); }

void CHttpService::post(const char* key, Json::Value data) {
  // The data may still be null here, as it is from serverConfig; jsoncpp turns a null value into
  // an object on this access.
  data["key"] = key;
  CHttpRequest* request = CHttpRequest::create();
  request->setPostData(std::move(data));
  request->setHandlers({this, &CHttpService::onRequestSucceed}, {this, &CHttpService::onRequestException});
  request->sendPost();
}

void CHttpService::onRequestSucceed(const engine::Dictionary& reply) {
  const auto* logs = memberOf<engine::Array>(&reply, "out");
  // Replies to the removals arrive here too, but under the removal's own key, so they stop at this
  // line and the chain ends.
  if (reply.text("key") != kSaleLogs || !logs) return;
  for (const engine::Value& entry : *logs) {
    // An entry that is no dictionary or has no text "UUID" is passed over.
    if (const auto* uuid = memberOf<std::string>(entry.as<engine::Dictionary>(), "UUID")) removeSaleLogs(*uuid);
  }
}

void CHttpService::onRequestException(const engine::Dictionary& reply) {
  engine::log("%s", reply.text("error").c_str());
}
