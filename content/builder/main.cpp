#include <CLI/CLI.hpp>
#include <exception>
#include <iostream>

#include "builder/core/Step.h"

int main(int argc, char** argv) {
  CLI::App app("Builds Tovra's sample content from its sources, one step at a time.", "tovra-content");
  content::Job job;
  app.add_option("--source", job.source, "The folder of the sources")->required()->check(CLI::ExistingDirectory);
  app.add_option("--out", job.out, "The folder to build into")->required();
  app.require_subcommand(1);
  for (const content::Step* step : content::Step::all()) {
    CLI::App* command = app.add_subcommand(step->name, step->summary);
    command->add_option("arguments", job.arguments);
    command->callback([step, &job] { step->run(job); });
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error);
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
  return 0;
}
