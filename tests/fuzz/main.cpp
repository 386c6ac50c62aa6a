// tovra-fuzz TARGET CONTENT FOLDER [LIBFUZZER FLAG...] [INPUT...]
// Fuzzes one target, with the corpus and the findings in FOLDER; or runs only the inputs that are named.

#include <sanitizer/common_interface_defs.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <regex>

#include "Utils/codec/MD5.h"
#include "fuzz/Mutator.h"
#include "fuzz/Target.h"
#include "fuzz/Worker.h"

extern "C" {
std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);
// The linker marks the ends of the section that holds the coverage counters.
extern char countersBegin[] asm("__start___sancov_cntrs");
extern char countersEnd[] asm("__stop___sancov_cntrs");
}

namespace {

using fuzz::TargetKind;

constexpr int kCpuSecondsPerInput = 15;

void scramble(std::string& bytes) {
  constexpr std::size_t kRoom = 16;
  const std::size_t size = bytes.size();
  bytes.resize(size + kRoom);
  bytes.resize(LLVMFuzzerMutate(reinterpret_cast<std::uint8_t*>(bytes.data()), size, bytes.size()));
}

const TargetKind* kind;
std::unique_ptr<fuzz::Target> target;
std::filesystem::path findings;
fuzz::Mutator mutator(scramble);

/// The same for reports of the same fault: their first frame in our own code.
std::string nameOf(const std::string& report) {
  static const std::regex kPlace(R"(/(Classes|engine|server)/[\w/]+\.cpp:\d+)");
  std::smatch place;
  return MD5(std::regex_search(report, place, kPlace) ? place.str() : "").toString().substr(0, 8);
}

/// Keeps the shortest input for each fault, beside its report.
void keep(std::string_view input, const std::string& report, const char* suffix = "") {
  const std::filesystem::path file = findings / (nameOf(report) + suffix);
  if (exists(file) && file_size(file) < input.size()) return;
  if (!exists(file)) std::cerr << report << "finding: " << file.string() << '\n';
  std::ofstream(file, std::ios::binary) << input;
  std::ofstream(file.string() + ".report") << report;
}

/// The worker hands its coverage back through this.
const auto counterCount = static_cast<std::size_t>(countersEnd - countersBegin);
void* const sharedCounters = mmap(nullptr, counterCount, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);

void runAndCount(std::string_view input) {
  __sanitizer_set_death_callback(nullptr);
  std::memset(countersBegin, 0, counterCount);
  target->run(input);
  std::memcpy(sharedCounters, countersBegin, counterCount);
}

fuzz::Worker worker(runAndCount, kCpuSecondsPerInput);

}  // namespace

extern "C" const char* __asan_default_options() {
  // The singletons are never freed, and a small quarantine keeps the process cheap to copy.
  return "detect_leaks=0:handle_abort=1:handle_sigill=1:quarantine_size_mb=8:malloc_context_size=8:"
         "max_allocation_size_mb=1024";
}

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  constexpr int kOwnArguments = 4;
  static std::vector<std::string> arguments(*argv, *argv + *argc);
  const auto kinds = fuzz::targetKinds();
  const auto named = std::ranges::find(kinds, *argc < kOwnArguments ? "" : arguments[1], &TargetKind::name);
  if (named == kinds.end()) {
    std::cerr << "usage: tovra-fuzz TARGET CONTENT FOLDER [LIBFUZZER FLAG...] [INPUT...]\ntargets:";
    for (const TargetKind& known : kinds) std::cerr << ' ' << known.name;
    std::cerr << '\n';
    std::exit(2);
  }
  kind = &*named;
  target = kind->make(arguments[2]);
  const std::filesystem::path folder = arguments[3];
  create_directories(findings = folder / "findings");

  arguments.erase(arguments.begin() + 1, arguments.begin() + kOwnArguments);
  if (std::all_of(arguments.begin() + 1, arguments.end(), [](const auto& word) { return word.starts_with('-'); })) {
    writeSeeds(*kind, *target, folder / "seeds");
    for (const auto& [name, seed] : fuzz::readInputs(folder / "seeds")) mutator.learn(seed);
    create_directories(folder / "corpus");
    arguments.insert(arguments.end(), {folder / "corpus", folder / "seeds"});
  }
  // Without its limit on memory libFuzzer starts no thread, which a process that is copied must not have.
  arguments.insert(
      arguments.begin() + 1,
      {"-rss_limit_mb=0", "-handle_abrt=0", "-len_control=0", "-print_funcs=0", "-print_final_stats=1",
       "-report_slow_units=600", "-entropic_scale_per_exec_time=1", "-artifact_prefix=" + findings.string() + '/',
       kind->input == TargetKind::Lines ? "-max_len=60000" : "-max_len=4096"});

  static std::vector<char*> pointers;
  pointers.reserve(arguments.size());
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  *argc = static_cast<int>(pointers.size());
  *argv = pointers.data();
  return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
  if (kind->input == TargetKind::Bytes) return LLVMFuzzerMutate(data, size, maxSize);
  char* const text = reinterpret_cast<char*>(data);
  return mutator.mutate({text, size}, seed).copy(text, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (worker.age() >= kind->inputsPerCopy) worker.retire();
  const bool isFirst = worker.age() == 0;
  std::memset(sharedCounters, 0, counterCount);
  if (const fuzz::Report report = worker.run(input)) {
    const fuzz::Report alone = isFirst ? report : worker.run(input);
    alone ? keep(input, *alone) : keep(input, *report, "-after-others");
  }
  std::memcpy(countersBegin, sharedCounters, counterCount);
  return 0;
}
