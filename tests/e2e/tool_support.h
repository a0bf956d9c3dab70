// The host's tools that end-to-end tests hand a program's output to: a
// shell command's status and standard output, and what is installed.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace tool_test {

struct tCommand {
  int Status = -1;
  std::string Output;
};

// Runs a shell command; its standard output, or both streams with 2>&1.
inline tCommand Shell(const std::string& command) {
  tCommand result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.Output.append(buffer, n);
  const int status = pclose(pipe);
  result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// text in single quotes for the shell.
inline std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline bool HaveCommand(const std::string& name) {
  return Shell("command -v " + Quoted(name) + " >/dev/null 2>&1").Status == 0;
}

// Debian's Python, whose modules (python3-jsonschema,
// python3-prometheus-client) the tests use.
inline const std::string Python = "/usr/bin/python3";

inline bool HavePythonModule(const std::string& module) {
  return Shell(Python + " -c " + Quoted("import " + module) + " >/dev/null 2>&1").Status == 0;
}

inline const std::string SchemaFile = std::string(VNT_SOURCE_DIR) + "/docs/vantor-queue.schema.json";

// Validates the JSON file against the schema of the queue document; empty
// when it holds, else what is wrong.
inline std::string SchemaProblems(const std::string& file) {
  const tCommand check = Shell(Python + " " + Quoted(std::string(VNT_SOURCE_DIR) +
                                                      "/tests/tools/validate_json.py") +
                               " " + Quoted(SchemaFile) + " " + Quoted(file) + " 2>&1");
  return check.Status == 0 ? std::string() : "status " + std::to_string(check.Status) + ": " +
                                                 check.Output;
}

}  // namespace tool_test
