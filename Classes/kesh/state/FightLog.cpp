/*
 * Stores a battle as one growing array, initial records first and control records after them, and
 * converts it to and from bytes. The two counts alone mark where each part lies, so an initial
 * record added after a control record would shift the boundary.
 */
#include "kesh/state/FightLog.h"

#include <algorithm>

#include "Utils/codec/LittleEndian.h"

namespace kesh {
namespace {

constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kRecordSize = 24;

/// Widens a run by one unit that is next to it and turns to the same target.
bool joinRun(FightCtrl& run, const FightCtrl& change) {
  if (change.kind != FightCtrlKind::ChgAtkDest && change.kind != FightCtrlKind::ChgDefDest) return false;
  if (run.kind != change.kind || run.param1 != change.param1 || run.param2 != change.param2) return false;
  const int unit = change.lastOfRun();
  if (unit != run.lastOfRun() + 1 && unit != run.firstOfRun() - 1) return false;
  // A run of units 4 to 6 is 4006; unit 7 makes it 4007, and unit 3 makes it 3006. The run keeps
  // the time of its first change.
  run.id = FightCtrl::packRun(std::min(unit, run.firstOfRun()), std::max(unit, run.lastOfRun()));
  return true;
}

}  // namespace

std::span<const FightCtrl> FightLog::initRecords() const { return std::span(records).first(initNums); }

std::span<const FightCtrl> FightLog::ctrlRecords() const { return std::span(records).subspan(initNums, ctrlNums); }

bool FightLog::hasEnded() const { return ctrlNums > 0 && records[used() - 1].kind == FightCtrlKind::EndFight; }

void FightLog::clear() { std::ranges::fill(records, FightCtrl{}); }

void FightLog::restart() {
  initNums = 0;
  ctrlNums = 0;
  clear();
}

void FightLog::expand(int index) {
  // Grows in whole blocks: index 1024 at capacity 1024 gives (1 + 1) * 1024 = 2048 records.
  if (index >= capacity()) records.resize((index / kGrowth + 1) * kGrowth);
}

void FightLog::append(const FightCtrl& record) {
  expand(used());
  records[used()] = record;
}

void FightLog::addInit(const FightCtrl& record) {
  append(record);
  ++initNums;
}

void FightLog::addCtrl(const FightCtrl& record) {
  // Only the last record is tried, so any other event in between starts a new run. A joined change
  // leaves ctrlNums as it is.
  if (used() > 0 && joinRun(records[used() - 1], record)) return;
  append(record);
  ++ctrlNums;
}

bool FightLog::set(std::string_view bytes) {
  // A length of 60 passes, as 12 + 2 * 24; 61 does not.
  if (bytes.size() < kHeaderSize || (bytes.size() - kHeaderSize) % kRecordSize != 0) return false;
  LittleEndianReader reader(bytes);
  const int inits = reader.readInt();
  const int ctrls = reader.readInt();
  reader.readInt();  // The writer's capacity.
  const auto recordsHeld = static_cast<std::int64_t>(reader.remaining() / kRecordSize);
  // Added in 64 bits, since two large counts could overflow an int and slip past the test.
  if (inits < 0 || ctrls < 0 || std::int64_t{inits} + ctrls > recordsHeld) return false;

  initNums = inits;
  ctrlNums = ctrls;
  // With both counts 0 the index is -1, and nothing grows.
  expand(used() - 1);
  for (FightCtrl& record : std::span(records).first(used())) {
    record.kind = static_cast<FightCtrlKind>(reader.readInt());
    for (int* field : {&record.id, &record.time, &record.param1, &record.param2, &record.param3}) {
      *field = reader.readInt();
    }
  }
  return true;
}

std::string FightLog::get() const {
  std::string bytes;
  bytes.reserve(size());
  for (const int field : {initNums, ctrlNums, capacity()}) appendLittleEndian(bytes, field);
  for (const FightCtrl& record : std::span(records).first(used())) {
    appendLittleEndian(bytes, static_cast<std::int32_t>(record.kind));
    for (const int field : {record.id, record.time, record.param1, record.param2, record.param3}) {
      appendLittleEndian(bytes, field);
    }
  }
  return bytes;
}

int FightLog::size() const { return static_cast<int>(kHeaderSize + kRecordSize * used()); }

}  // namespace kesh
