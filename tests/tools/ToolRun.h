/*
 * Runs a tool through the shell with both output streams sent to files in the test temp directory,
 * then reads the files back and deletes them.
 */
#pragma once
// Runs a built command-line tool as a separate process and captures its exit status and output.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tooltest {

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Inside single quotes the shell expands nothing. A quote in the text closes the string, adds an
// escaped quote and opens it again: it's becomes 'it'\''s'.
inline std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

inline std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline ToolRun RunTool(const std::string& tool, const std::vector<std::string>& args) {
  // The process id keeps test processes that run at the same time apart; calls within one process
  // reuse the names.
  const std::string base = ::testing::TempDir() + "toolrun_" + std::to_string(::getpid());
  std::string cmd = Quote(tool);
  for (const auto& a : args) cmd += " " + Quote(a);
  cmd += " >" + Quote(base + ".out") + " 2>" + Quote(base + ".err");
  ToolRun r;
  const int raw = std::system(cmd.c_str());
  // A tool killed by a signal has no exit code and is reported as -1.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = Slurp(base + ".out");
  r.err = Slurp(base + ".err");
  std::remove((base + ".out").c_str());
  std::remove((base + ".err").c_str());
  return r;
}

}  // namespace tooltest
