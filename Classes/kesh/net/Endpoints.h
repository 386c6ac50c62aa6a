/*
 * Names the server scripts that requests go to. HttpClient::sendRequest appends an entry to
 * gameServerUrl() with nothing in between, and a GET then adds "?" and its parameters, so an entry
 * carries no query of its own.
 */
#pragma once

/// The game server's endpoints.
namespace kesh::endpoint {

inline constexpr const char* kVersion = "verctrl2.php";
// One script takes several operations, told apart by the number given to Params: here 15 logs in
// by device id and 9 by platform account.
inline constexpr const char* kUser = "userctrl3.php";
inline constexpr const char* kKeepAlive = "keeplive.php";
inline constexpr const char* kBase = "buildingctrl2.php";
inline constexpr const char* kConstruction = "buildingctrl3.php";
inline constexpr const char* kHarvest = "buildingctrl5.php";
inline constexpr const char* kResearch = "soldierupgradectrl.php";
inline constexpr const char* kHero = "heroctrl2.php";
// Operation numbers count per script: 9 uploads device facts here, but is a login at kUser.
inline constexpr const char* kPlayer = "otherctrl2.php";
inline constexpr const char* kBattleLogs = "otherctrl3.php";
inline constexpr const char* kWar = "warctrl5.php";
inline constexpr const char* kQueryUser = "queryuser.php";
inline constexpr const char* kCampaign = "pvectrl.php";
inline constexpr const char* kRanking = "rankctrl2.php";
inline constexpr const char* kLeague = "ctrl_league.php";
inline constexpr const char* kClan = "clanctrl2.php";
inline constexpr const char* kMail = "mailctrl.php";
inline constexpr const char* kAchievement = "achievementctrl.php";
inline constexpr const char* kSignIn = "signinctrl.php";
inline constexpr const char* kSpin = "spinctrl.php";
inline constexpr const char* kSystemNotice = "sysnotifyctrl.php";
inline constexpr const char* kFreeGems = "ctrl_freegem.php";
inline constexpr const char* kGemPackage = "ctrl_cor.php";
inline constexpr const char* kGemCredit = "payotherctrl.php";

}  // namespace kesh::endpoint
