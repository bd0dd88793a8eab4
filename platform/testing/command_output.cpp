/*
 * Runs a shell command through popen and gathers its raw output, reporting trouble to the running
 * test instead of throwing.
 */
#include "platform/testing/command_output.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace quenby::testing {

Bytes CommandOutput(const std::string& command) {
  Bytes output;
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) {
    ADD_FAILURE() << "cannot run " << command;
    return output;
  }
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.insert(output.end(), buffer, buffer + n);
  // pclose returns the wait status, which is 0 only after a normal exit with code 0.
  EXPECT_EQ(pclose(pipe), 0) << command;
  return output;
}

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

}  // namespace quenby::testing
