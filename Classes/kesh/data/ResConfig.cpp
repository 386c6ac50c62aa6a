/*
 * Loads the property list once, on first access, and parses the stored text anew at each look-up.
 * Creation also compares the art set's number with the one kept in the preferences, and only then
 * stores the new number for the next run.
 */
#include "kesh/data/ResConfig.h"

#include <cstdint>

#include "engine/core/Singleton.h"
#include "engine/io/Preferences.h"
#include "helpers/TextHelpers.h"
#include "kesh/data/CSVMgr.h"

namespace kesh {
namespace {

constexpr std::string_view kArtSetKey = "RES_TYPE";
constexpr const char* kLastArtSetPreference = "res_type";
constexpr int kNeverRan = -1;

}  // namespace

ResConfig* ResConfig::getSingleton() {
  static engine::Singleton<ResConfig> instance;
  return &instance.get([] { return new ResConfig; });
}

ResConfig::ResConfig() : values_(engine::loadPropertyList("ResConfig.plist")) {
  const int artSet = getIntValue(kArtSetKey);
  const int lastArtSet = engine::preferences().getInt(kLastArtSetPreference, kNeverRan);
  // On a first run nothing is stored, so the table versions are left as they are.
  if (lastArtSet != kNeverRan && lastArtSet != artSet) {
    CSVMgr::getSingleton()->versions.fill(0);
    CSVMgr::getSingleton()->saveAll();
  }
  engine::preferences().setInt(kLastArtSetPreference, artSet);
}

std::string ResConfig::getValue(std::string_view key) const { return values_.text(key); }

int ResConfig::getIntValue(std::string_view key) const { return parseInt(values_.text(key)); }

engine::Color3 ResConfig::getColorValue(std::string_view key) const {
  const std::string_view text = values_.text(key);
  // After a missing comma the next component starts again from the front, so "7" is a grey.
  const std::size_t green = text.find(',') + 1;
  // Without a comma, find gives npos, and adding 1 wraps it to 0. "10,20,30" starts green at 3 and
  // blue at 6; "10,20" starts blue at 0, so blue is 10.
  const std::size_t blue = text.find(',', green) + 1;
  const auto componentAt = [&](std::size_t start) { return static_cast<uint8_t>(parseInt(text.substr(start))); };
  return {componentAt(0), componentAt(green), componentAt(blue)};
}

bool isArtSetOne() { return ResConfig::getSingleton()->getIntValue(kArtSetKey) == 1; }

}  // namespace kesh
