/*
 * Turns a battle's outcome into a fixed-size byte record and back. The writer and the reader walk
 * the same fields in the same order, with no tags or lengths between them, so a change to one
 * needs the same change in the other and in kByteSize. The reader also bounds the rate, the troop
 * count and the names, whatever the bytes say.
 */
#include "kesh/state/FightScoreInfo.h"

#include <algorithm>
#include <bit>

#include "Utils/codec/LittleEndian.h"
#include "kesh/state/Records.h"

namespace kesh {
namespace {

constexpr std::size_t kMaxNameLength = FightUserInfo::kNameSize - 1;

bool continuesCharacter(char utf8Byte) { return (utf8Byte & 0xC0) == 0x80; }

// A user takes 56 bytes: 4 for the id, 32 for the zero-padded name, 20 for five numbers. Two of
// them, 28 bytes of score fields, a 4-byte count and 16 × 8 bytes of troops make the 272 of
// kByteSize.
void appendUser(std::string& bytes, const FightUserInfo& user) {
  appendLittleEndian(bytes, user.uid);
  std::string name = user.name.substr(0, kMaxNameLength);
  name.resize(FightUserInfo::kNameSize);
  bytes += name;
  for (const int field : {user.gold, user.oil, user.level, user.exp, user.cup}) appendLittleEndian(bytes, field);
}

FightUserInfo readUser(LittleEndianReader& reader) {
  FightUserInfo user;
  user.uid = reader.readInt();
  const std::string_view name = reader.readBytes(FightUserInfo::kNameSize);
  user.name = name.substr(0, std::min(name.find('\0'), kMaxNameLength));
  for (int* field : {&user.gold, &user.oil, &user.level, &user.exp, &user.cup}) *field = reader.readInt();
  return user;
}

}  // namespace

FightSoldierInfoEx& FightSoldierInfoEx::operator=(const FightSoldierInfo& troops) {
  soldierId = troops.soldierId;
  nums = troops.nums;
  return *this;
}

void FightUserInfo::setName(std::string_view playerName) {
  // playerName[length] is the first byte left out; while it continues a character, the cut moves
  // back. After 30 ASCII letters, a two-byte character would be split at 31, so 30 bytes stay.
  std::size_t length = std::min(playerName.size(), kMaxNameLength);
  while (length > 0 && length < playerName.size() && continuesCharacter(playerName[length])) --length;
  name = playerName.substr(0, length);
}

std::string FightScoreInfo::toBytes() const {
  std::string bytes;
  appendLittleEndian(bytes, std::bit_cast<int32_t>(destroyRate));
  for (const int field : {destroyNums, buildingNums, gold, oil, cup, reserved}) appendLittleEndian(bytes, field);
  appendUser(bytes, attacker);
  appendUser(bytes, defender);
  appendLittleEndian(bytes, soldierNums);
  // Unused slots are written too, which keeps the record's size constant.
  for (const FightSoldierInfoEx& troops : soldiers) {
    appendLittleEndian(bytes, troops.soldierId);
    appendLittleEndian(bytes, troops.nums);
  }
  return bytes;
}

FightScoreInfo FightScoreInfo::fromBytes(std::string_view bytes) {
  LittleEndianReader reader(bytes);
  FightScoreInfo score;
  const float rate = std::bit_cast<float>(reader.readInt());
  score.destroyRate = rate >= 0 ? std::min(rate, 1.0f) : 0;  // Also turns a NaN into 0.
  for (int* field : {&score.destroyNums, &score.buildingNums, &score.gold, &score.oil, &score.cup, &score.reserved}) {
    *field = reader.readInt();
  }
  score.attacker = readUser(reader);
  score.defender = readUser(reader);
  score.soldierNums = std::clamp(reader.readInt(), 0, kMaxSoldierKinds);
  for (FightSoldierInfoEx& troops : score.soldiers) {
    troops.soldierId = reader.readInt();
    troops.nums = reader.readInt();
  }
  return score;
}

}  // namespace kesh
