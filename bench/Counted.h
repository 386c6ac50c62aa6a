#pragma once

#include <valgrind/callgrind.h>

#include <string>

/// Under callgrind, writes down the instructions that the work took, under the label. Otherwise it only does the work.
/// Nothing else is counted when callgrind starts with --collect-atstart=no.
template <typename Work>
void counted(const std::string& label, Work work) {
  CALLGRIND_TOGGLE_COLLECT;
  work();
  CALLGRIND_TOGGLE_COLLECT;
  CALLGRIND_DUMP_STATS_AT(label.c_str());
}
