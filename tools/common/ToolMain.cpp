/*
 * Shared command-line entry for the tools. runTool parses through parseCommandLine and leaves with
 * any status that parsing yields. Otherwise it runs the body and reports any std::exception on one
 * stderr line with status 1.
 */
#include "ToolMain.h"

#include <cstdio>
#include <exception>

void toolError(const std::string& tool, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", tool.c_str(), message.c_str());
}

std::optional<int> parseCommandLine(const std::string& tool, CLI::App& app, int argc, char** argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help arrives here too, as a parse that succeeded.
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e);
    toolError(tool, std::string(e.what()) + " (see --help)");
    return e.get_exit_code();
  }
  return std::nullopt;
}

int runTool(const std::string& tool, CLI::App& app, int argc, char** argv, const std::function<int()>& body) {
  // Any status ends the tool here, including 0 after --help, so body never runs then.
  if (const std::optional<int> status = parseCommandLine(tool, app, argc, argv)) return *status;
  try {
    return body();
  } catch (const std::exception& e) {
    toolError(tool, e.what());
    return 1;
  }
}
