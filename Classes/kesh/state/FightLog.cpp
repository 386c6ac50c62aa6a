#include "kesh/state/FightLog.h"

#include <algorithm>

#include "Utils/codec/LittleEndian.h"

namespace kesh {
namespace {

constexpr std::size_t kHeaderSize = 12;
constexpr std::size_t kRecordSize = 24;

}  // namespace

std::span<const FightCtrl> FightLog::initRecords() const { return std::span(records).first(initNums); }

std::span<const FightCtrl> FightLog::ctrlRecords() const { return std::span(records).subspan(initNums, ctrlNums); }

void FightLog::clear() { std::ranges::fill(records, FightCtrl{}); }

void FightLog::restart() {
  initNums = 0;
  ctrlNums = 0;
  clear();
}

void FightLog::expand(int index) {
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
  append(record);
  ++ctrlNums;
}

void FightLog::addTargetChange(const FightCtrl& change) {
  if (used() > 0) {
    FightCtrl& last = records[used() - 1];
    const bool sameTarget = last.kind == change.kind && last.param1 == change.param1 && last.param2 == change.param2;
    const int unit = change.lastOfRun();
    if (sameTarget && (unit == last.lastOfRun() + 1 || unit == last.firstOfRun() - 1)) {
      last.id = FightCtrl::packRun(std::min(unit, last.firstOfRun()), std::max(unit, last.lastOfRun()));
      return;
    }
  }
  addCtrl(change);
}

bool FightLog::set(std::string_view bytes) {
  if (bytes.size() < kHeaderSize || (bytes.size() - kHeaderSize) % kRecordSize != 0) return false;
  LittleEndianReader reader(bytes);
  const int inits = reader.readInt();
  const int ctrls = reader.readInt();
  reader.readInt();  // The writer's capacity.
  const auto recordsHeld = static_cast<std::int64_t>(reader.remaining() / kRecordSize);
  if (inits < 0 || ctrls < 0 || std::int64_t{inits} + ctrls > recordsHeld) return false;

  initNums = inits;
  ctrlNums = ctrls;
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
