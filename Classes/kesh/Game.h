#pragma once

// Short names for the singletons that the forms and the shell reach for on nearly every line.

namespace kesh {

class GuideMgr;
class HttpClient;
class LogicInfo;
class PlayerScene;

LogicInfo& state();
PlayerScene& scene();
HttpClient& server();
GuideMgr& tutorial();

}  // namespace kesh
