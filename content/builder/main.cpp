/*
 * Runs one build step chosen on the command line. Every registered step becomes a subcommand, and
 * parsing fills the shared job and then calls the chosen step from inside app.parse. A step that
 * throws therefore skips the record and ends in the outer handler with 1, while a fault of the
 * command line gives 2.
 */
#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>

#include "builder/core/Records.h"
#include "builder/core/Step.h"

int main(int argc, char** argv) try {
  CLI::App app("Builds Tovra's sample content from its sources, one step at a time.", "tovra-content");
  content::Job job;
  std::filesystem::path record;
  app.add_option("--source", job.source, "The folder of the sources")->required()->check(CLI::ExistingDirectory);
  app.add_option("--out", job.out, "The folder to build into")->required();
  app.add_option("--record", record, "A file to list what the step wrote in, for the step prune");
  app.require_subcommand(1);
  for (const content::Step* step : content::Step::all()) {
    CLI::App* command = app.add_subcommand(step->name, step->summary);
    command->add_option("arguments", job.arguments);
    // The pointer is copied, since the loop moves on, but the job is referenced, since its fields
    // are filled only at parsing.
    command->callback([step, &job] { step->run(job); });
  }
  app.failure_message(
      [](const CLI::App*, const CLI::Error& error) { return std::string("tovra-content: ") + error.what() + '\n'; });
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // Only --help ends well; any other fault of the command line is a usage error, 2 as for every program here.
    return app.exit(error) == 0 ? 0 : 2;
  }
  if (!record.empty()) content::writeRecord(record, job.out);
  return 0;
} catch (const std::exception& error) {
  std::cerr << "tovra-content: " << error.what() << '\n';
  return 1;
}
