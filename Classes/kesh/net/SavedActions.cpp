#include "kesh/net/SavedActions.h"

#include <cstdint>
#include <iterator>

#include "Utils/codec/LittleEndian.h"
#include "helpers/Files.h"

namespace kesh {
namespace {

constexpr const char* kRecordsFile = "normal.msg";
constexpr const char* kCountFile = "normal1.msg";

std::string contentOf(const char* file) { return readWholeFile(writableFilePath(file)).value_or(""); }

void appendText(std::string& bytes, const std::string& text) {
  appendLittleEndian(bytes, static_cast<int32_t>(text.size()));
  bytes += text;
}

bool readText(LittleEndianReader& reader, std::string& text) {
  if (reader.remaining() < sizeof(int32_t)) return false;
  const auto length = static_cast<uint32_t>(reader.readInt());
  if (length > reader.remaining()) return false;
  text = reader.readBytes(length);
  return true;
}

}  // namespace

bool writeSavedActions(std::span<const SavedAction> actions) {
  std::string records;
  for (const SavedAction& action : actions) {
    appendLittleEndian(records, action.isPost);
    appendText(records, action.endpoint);
    appendText(records, action.params);
  }

  // A kill between the two renames leaves the new records with the old count. That hides at most an action that was
  // just being added, and a count that is too high ends with the records.
  const bool written = writeAndRename(writableFilePath(kRecordsFile), records);
  std::string count;
  appendLittleEndian(count, written ? static_cast<int32_t>(actions.size()) : 0);
  return writeAndRename(writableFilePath(kCountFile), count) && written;
}

int readSavedCount() { return LittleEndianReader(contentOf(kCountFile)).readInt(); }

std::vector<SavedAction> readSavedActions() {
  const int count = readSavedCount();
  const std::string records = contentOf(kRecordsFile);
  LittleEndianReader reader(records);
  std::vector<SavedAction> actions;
  while (std::ssize(actions) < count) {
    SavedAction action;
    action.isPost = reader.readInt() > 0;
    if (!readText(reader, action.endpoint) || action.endpoint.empty() || !readText(reader, action.params)) break;
    actions.push_back(std::move(action));
  }
  return actions;
}

}  // namespace kesh
