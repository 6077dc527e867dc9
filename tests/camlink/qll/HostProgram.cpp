/*
 * Starts the host program as a child process with posix_spawn and waits for it to end. Its
 * standard error always goes to a temporary file that is read back into `err` and then removed.
 * Its standard output goes one of three ways: to a file the caller names, to a temporary file read
 * back into `out`, or onto a descriptor the caller already holds. spawnHost builds the argument
 * and environment lists and takes the output set-up as a callback, and the public functions choose
 * the program and the output.
 */
#include "HostProgram.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

extern char** environ;

namespace qlltest {
namespace {

// Reads the whole file, then deletes it; a file that cannot be opened gives an empty string.
std::string takeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(file), {});
  std::filesystem::remove(path);
  return text;
}

// Pointers to each string's characters, ending with a null one.
std::vector<char*> wordList(std::vector<std::string>& words) {
  // The pointers stay valid only while `words` lives and is not changed, so callers keep it alive
  // until the spawn returns.
  std::vector<char*> list;
  for (std::string& word : words) list.push_back(word.data());
  list.push_back(nullptr);
  return list;
}

// The stem depends only on the test temporary folder and the process id.
std::string programFileStem() { return ::testing::TempDir() + "host-program-" + std::to_string(getpid()); }

// Runs the program, started by the path `program`, with its standard output
// set up by `output` and its standard error read into `err`.
ProgramRun spawnHost(const std::string& program, const std::vector<std::string>& args,
                     const std::vector<std::string>& environment,
                     const std::function<void(posix_spawn_file_actions_t*)>& output) {
  const std::string errPath = programFileStem() + ".err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // File actions run in the order they are added, so the output set-up comes before standard error
  // is opened.
  output(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> words = {program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<std::string> variables = environment;
  // The given variables come before the inherited environment in the list.
  for (char** variable = environ; *variable != nullptr; ++variable) variables.push_back(*variable);
  std::vector<char*> argv = wordList(words), envp = wordList(variables);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ProgramRun run;
  int status = 0;
  // exitCode keeps its default when the spawn fails, the wait fails, or the child does not exit
  // normally.
  if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  run.err = takeFile(errPath);
  return run;
}

// The program started by `program`, its standard output into `output` or,
// when none is named, read into `out`.
ProgramRun runStartedBy(const std::string& program, const std::vector<std::string>& args, const std::string& output,
                        const std::vector<std::string>& environment) {
  // A named output file is left for the caller to read, and `out` stays empty.
  const std::string outPath = output.empty() ? programFileStem() + ".out" : output;
  ProgramRun run = spawnHost(program, args, environment, [&](posix_spawn_file_actions_t* actions) {
    posix_spawn_file_actions_addopen(actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  });
  if (output.empty()) run.out = takeFile(outPath);
  return run;
}

}  // namespace

ProgramRun runHostProgram(const std::vector<std::string>& args, const std::string& output,
                          const std::vector<std::string>& environment) {
  return runStartedBy(CAMLINK_HOST_PROGRAM, args, output, environment);
}

ProgramRun runHostProgramAs(const std::string& program, const std::vector<std::string>& args,
                            const std::vector<std::string>& environment) {
  return runStartedBy(program, args, {}, environment);
}

ProgramRun runHostProgramOnto(const std::vector<std::string>& args, int outputFd) {
  return spawnHost(CAMLINK_HOST_PROGRAM, args, {}, [&](posix_spawn_file_actions_t* actions) {
    // Standard output is a copy of `outputFd`, so `out` is never filled and only the inherited
    // environment is passed.
    posix_spawn_file_actions_adddup2(actions, outputFd, STDOUT_FILENO);
  });
}

}  // namespace qlltest
