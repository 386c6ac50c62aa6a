/*
 * Compiles every layout file of a job and writes one output per layout, followed by an index of
 * their names. The styles and components of the shared file are learnt first and handed to each
 * file. Mistakes are gathered along the way and thrown together at the end.
 */
#include <set>

#include "builder/core/Step.h"
#include "builder/layouts/LayoutWriter.h"

namespace content {
namespace {

constexpr std::string_view kSharedFile = "kit.layout";

// The expander is a copy, so what one file defines does not reach the next.
void compileFile(const std::filesystem::path& file, LayoutExpander expander, const LayoutResources& resources,
                 const std::filesystem::path& out, std::set<std::string>& written) {
  const std::vector<Line> lines = readLines(file);
  // Learning the whole file first lets a layout use a style that stands below it.
  expander.learn(lines);
  for (const Line& line : lines) {
    if (line.kind != "layout") continue;
    const std::string& name = line.words.front();
    if (!written.insert(name).second) throw SourceError(line.where, "there already is a layout \"" + name + "\"");
    writeFile(out / (name + ".ccbi"), compileLayout(line, expander, resources));
  }
}

/// Goes on after a file with a mistake, so that one run names the first mistake of every file.
void writeLayouts(const Job& job) {
  const LayoutResources resources = LayoutResources::read(job.source, job.out);
  LayoutExpander kit;
  // This is outside the try block: a mistake here ends the step at once, as every file builds on
  // it.
  kit.learn(readLines(job.source / "layouts" / kSharedFile));

  std::set<std::string> written;
  std::string mistakes;
  for (const auto& file : filesIn(job.source / "layouts", ".layout")) {
    try {
      compileFile(file, kit, resources, job.out / "ccb", written);
    } catch (const SourceError& error) {
      mistakes += (mistakes.empty() ? "" : "\n") + std::string(error.what());
    }
  }
  // Throwing before the index is written keeps it from listing an incomplete set.
  if (!mistakes.empty()) throw std::runtime_error(mistakes);

  std::string index;
  for (const std::string& name : written) index += name + '\n';
  writeFile(job.out / "ccb/index.txt", index);
}

const Step kLayoutsStep("layouts", "Compiles the layouts into the engine's form", writeLayouts);

}  // namespace
}  // namespace content
