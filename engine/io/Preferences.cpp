/*
 * Keeps settings as text in memory and writes the whole file again on each change. Getters and
 * setters reach the map through values(), which loads the file of the current writable folder
 * first. Numbers and booleans are converted on top of getString and setString, and flush writes
 * through replaceFile.
 */
#include "engine/io/Preferences.h"

#include <charconv>
#include <cstdio>
#include <pugixml.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/io/Files.h"
#include "engine/io/PropertyList.h"

namespace engine {
namespace {

constexpr char kFileName[] = "settings.plist";

void setAside(const std::string& path) {
  std::string aside = path + ".broken";
  // Earlier copies are kept: the names tried are ".broken", ".broken2", ".broken3" and so on.
  for (int copy = 2; files().exists(aside); ++copy) aside = path + ".broken" + std::to_string(copy);
  std::rename(path.c_str(), aside.c_str());
  log("the settings cannot be read; they are kept as %s", aside.c_str());
}

}  // namespace

bool Preferences::getBool(const std::string& key, bool fallback) { return getInt(key, fallback) != 0; }

std::int32_t Preferences::getInt(const std::string& key, std::int32_t fallback) {
  const std::string text = getString(key);
  // from_chars leaves fallback untouched when the text is empty, is no number or does not fit:
  // "12" gives 12, "abc" gives the fallback. Only the leading number counts, so "12px" gives 12
  // too.
  std::from_chars(text.data(), text.data() + text.size(), fallback);
  return fallback;
}

std::string Preferences::getString(const std::string& key, std::string_view fallback) {
  const auto found = values().find(key);
  return found != values_.end() ? found->second : std::string(fallback);
}

void Preferences::setBool(const std::string& key, bool value) { setInt(key, value); }

void Preferences::setInt(const std::string& key, std::int32_t value) { setString(key, std::to_string(value)); }

void Preferences::setString(const std::string& key, std::string value) {
  const auto [entry, isNew] = values().try_emplace(key);
  // A new key counts as a change even with an empty value. The |= keeps an earlier failed write
  // pending, so setting an equal value also tries it again.
  unsaved_ |= isNew || entry->second != value;
  entry->second = std::move(value);
  flush();
}

void Preferences::flush() {
  if (!unsaved_) return;
  pugi::xml_document document;
  pugi::xml_node list = document.append_child("plist").append_child("dict");
  for (const auto& [key, value] : values_) {
    list.append_child("key").text().set(key.c_str());
    list.append_child("string").text().set(value.c_str());
  }
  std::ostringstream xml;
  document.save(xml, "  ");
  unsaved_ = !replaceFile(path_, xml.str());
  if (unsaved_) log("cannot write %s", path_.c_str());
}

std::map<std::string, std::string>& Preferences::values() {
  const std::string path = files().getWritablePath() + kFileName;
  // path_ starts out empty, so the first call loads. When the folder changes, the former folder's
  // values leave memory, written or not.
  if (path == path_) return values_;
  path_ = path;
  values_.clear();
  unsaved_ = false;
  if (!files().exists(path)) return values_;

  if (const std::optional<Dictionary> stored = parsePropertyList(files().read(path).value_or(""))) {
    for (const auto& entry : stored->entries()) values_[entry.key] = stored->text(entry.key);
  } else {
    // With the file out of the way the store starts empty, and the next write does not overwrite
    // the old contents.
    setAside(path);
  }
  return values_;
}

Preferences& preferences() {
  static Singleton<Preferences> instance;
  return instance.get();
}

}  // namespace engine
