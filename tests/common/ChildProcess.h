// Runs work in a child process and measures it there: exit status, peak
// memory (the child's own, the OpenGL context included) and processor time,
// for the tests of hostile input. A child that runs past its time is killed.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zov {

// Under the sanitizers memory and time say nothing about the program.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
constexpr bool kMeasuredRun = false;
#else
constexpr bool kMeasuredRun = true;
#endif

struct ChildOutcome {
  int exitStatus = -1;  // 128 + the signal for a child that was killed
  bool timedOut = false;
  long peakKb = -1;
  double cpuSeconds = 0;   // user and system time of all its threads
  double wallSeconds = 0;
};

// Forks; the child runs `work` and exits with its result. Fork before any
// OpenGL context exists in the parent: the child makes its own.
ChildOutcome RunInChildProcess(const std::function<int()>& work, double timeoutSeconds);

// Starts the program with the arguments, its output into the files named,
// with the environment variables given ("NAME=value") added.
ChildOutcome RunProgram(const std::vector<std::string>& arguments, const std::string& outFile,
                        const std::string& errFile, double timeoutSeconds,
                        const std::vector<std::string>& environment = {});

// "name: 1.2 s processor time, 80 MB peak" for the test's output.
std::string Describe(const std::string& name, const ChildOutcome& outcome);

}  // namespace zov
