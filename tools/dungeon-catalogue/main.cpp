// dungeon-catalogue [--catalogue FILE] SUBCOMMAND
// Runs the designers' validation tests and rebuild operations on the level catalogue.
#include <iostream>

#include "CatalogueTool.h"
#include "CommandLine.h"

int main(int argc, char** argv) {
  const CommandLine cl = ParseCommandLine(argc, argv);
  if (cl.help) {
    std::cout << UsageText();
    return kExitPassed;
  }
  if (!cl.error.empty()) {
    std::cerr << "dungeon-catalogue: " << cl.error << "\n"
              << "usage: dungeon-catalogue [--catalogue FILE] SUBCOMMAND (--help lists the sub-commands)\n";
    return kExitUsage;
  }
  CatalogueTool tool(cl.catalogue.empty() ? DefaultCataloguePath() : cl.catalogue, std::cout, std::cerr);
  return tool.Run(cl);
}
