/*
 * Sends one JSON object to the game server as a form post and hands the reply to one of two
 * handlers. setPostData and setHandlers come before sendPost, which encodes the data into the body
 * and remembers its "key". The completion step then inflates and parses the reply and puts that
 * key beside the reply's members, so that one handler can serve several kinds of request.
 */
#include "Utils/network/http/CHttpRequest.h"

#include <optional>
#include <utility>

#include "Utils/network/CNetData.h"
#include "Utils/network/http/Conversions.h"
#include "Utils/platform/CAppPlatform.h"
#include "Utils/platform/CDevice.h"
#include "Utils/platform/OrvKit.h"
#include "engine/core/Log.h"
#include "helpers/Json.h"
#include "helpers/Settings.h"

namespace {

constexpr std::size_t kMaxReplySize = 102400;
constexpr const char* kDecompressError = "Response data Decompress Error!";

std::optional<std::string> inflated(std::string_view body) {
  std::string text(kMaxReplySize, '\0');
  std::size_t length = 0;
  if (CNetData::httpgzdecompress(body, text, length) != 0) return std::nullopt;
  text.resize(length);
  return text;
}

}  // namespace

void CHttpRequest::setPostData(Json::Value data) {
  // Anything but an object is replaced by an empty one. The members below overwrite those of the
  // same name that the caller set.
  postData_ = data.isObject() ? std::move(data) : Json::Value(Json::objectValue);
  postData_["appId"] = "com.ashgrove.tovra";
  postData_["appVersion"] = CAppPlatform::sharedAppPlatform()->getBundleVersion();
  postData_["deviceId"] = CDevice::sharedDevice()->uniqueDeviceIdentifier();
  postData_["sid"] = OrvKit::sharedKit()->sessionId;
}

void CHttpRequest::setHandlers(Handler onSuccess, Handler onError) {
  // Read before the moves below, which may leave the handlers empty.
  receiver_ = onSuccess.target() ? onSuccess.target() : onError.target();
  onSuccess_ = std::move(onSuccess);
  onError_ = std::move(onError);
}

void CHttpRequest::sendPost() {
  // Only isResponseCompressed reads this list; the header is not sent.
  if (expectCompressedReply) expectedHeaders_.emplace_back("Content-Type: application/x-gzip;charset=UTF-8");
  Json::Value form;
  // The object travels as JSON text in a single field: {"a":1} becomes rq=%7B%22a%22%3A1%7D.
  form["rq"] = postData_;

  engine::HttpRequest* request = engine::HttpRequest::create();
  request->method = engine::HttpMethod::Post;
  request->url = gameServerUrl();
  request->headers = {"Content-Type: application/x-www-form-urlencoded; charset=utf-8"};
  request->tag = "POST Request";
  request->body = encodePostData(form);
  request->onResponse = {this, [this, key = kesh::getString(postData_, "key")](const engine::HttpResponse& response) {
                           onHttpRequestCompleted(response, key);
                         }};
  engine::http().send(request);
}

bool CHttpRequest::isResponseCompressed() const {
  for (const std::string& header : expectedHeaders_) {
    if (header.find("Content-Type") != std::string::npos) return header.find("gzip") != std::string::npos;
  }
  return false;
}

std::string CHttpRequest::encodePostData(const Json::Value& object) {
  std::string form;
  if (!object.isObject()) return form;
  for (const std::string& name : object.getMemberNames()) {
    if (!form.empty()) form += '&';
    form += encodeURL(name) + '=' + encodeURL(JsonValueToString(object[name]));
  }
  return form;
}

void CHttpRequest::onHttpRequestCompleted(const engine::HttpResponse& response, const std::string& key) {
  engine::log("response code: %d", response.status);
  // A reply that inflates to more than 102400 bytes is an error, while a plain one is cut there.
  const std::optional<std::string> text =
      isResponseCompressed() ? inflated(response.body) : response.body.substr(0, kMaxReplySize);
  if (!text) engine::log("%s", kDecompressError);

  engine::Dictionary result;
  result.set("key", key);
  if (const auto reply = kesh::parseJson(text.value_or(""))) JsonValueToDictionary(*reply, result);
  // A body that is not a JSON object still counts as a success, and the handler then finds just
  // the key.
  if (response.succeeded && text) {
    onSuccess_(result);
  } else {
    result.set("error", response.succeeded ? kDecompressError : response.error);
    onError_(result);
  }
}
