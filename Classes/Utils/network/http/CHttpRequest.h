#pragma once

#include <json/value.h>

#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Ref.h"
#include "engine/io/PropertyList.h"
#include "engine/net/Http.h"

/// One JSON request of the platform kit to the game server's base address. It is not retried.
class CHttpRequest : public engine::Ref {
 public:
  /// Takes the reply's members, with the request's "key" and, after a failure, an "error".
  using Handler = engine::Callback<const engine::Dictionary&>;

  static CHttpRequest* create() { return engine::make<CHttpRequest>(); }

  /// Takes an object and adds the identity of the app, the device and the session to it.
  void setPostData(Json::Value data);
  /// Both belong to one receiver, which is held as long as the request.
  void setHandlers(Handler onSuccess, Handler onError);
  /// The request lives on until one of its handlers has run.
  void sendPost();

  bool isResponseCompressed() const;
  /// The form encoding of an object's members, in the order of their names.
  static std::string encodePostData(const Json::Value& object);

  bool expectCompressedReply = true;

 private:
  void onHttpRequestCompleted(const engine::HttpResponse& response, const std::string& key);

  Json::Value postData_{Json::objectValue};
  engine::RefPtr<engine::Ref> receiver_;
  Handler onSuccess_;
  Handler onError_;
  std::vector<std::string> expectedHeaders_;
};
