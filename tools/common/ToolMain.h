#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <optional>
#include <string>

// What every tool's main shares, so the tools read as one family. The
// command line is `tool [OPTIONS] INPUT... OUTPUT`: what is read first, what
// is written last, both without an option name. Every error is one line on
// standard error, `tool: file:line: message` (file and line where there are
// such), and the exit status is then non-zero.

// Prints `tool: message` on standard error.
void toolError(const std::string& tool, const std::string& message);

// Parses the command line: nothing when the tool is to go on, else the exit
// status to leave with, after the help or the line `tool: what`.
std::optional<int> parseCommandLine(const std::string& tool, CLI::App& app, int argc, char** argv);

// Parses the command line, runs `body` and returns its exit status. A
// mistake in the command line is reported as `tool: what`; an exception out
// of `body` as `tool: what`, with status 1. --help prints the help, status 0.
int runTool(const std::string& tool, CLI::App& app, int argc, char** argv, const std::function<int()>& body);
