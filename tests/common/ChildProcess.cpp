/*
 * Runs a test's work or an external program in a forked child and reports how it ended, how much
 * memory it peaked at and how much processor and wall time it used. RunInChildProcess and
 * RunProgram fork, and in the parent both hand the child to Wait. Wait polls until the child ends
 * and kills it once its time is up. Describe formats an outcome for the test's output.
 */
#include "common/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace zov {

namespace {

// Joins the seconds and microseconds of a timeval into one value: 2 s and 500000 µs give 2.5.
double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; }

// Waits for the child, killing it once its time is up.
ChildOutcome Wait(pid_t child, double timeoutSeconds) {
  // If wait4 fails, this outcome is returned untouched, so exitStatus stays -1 and peakKb stays
  // -1.
  ChildOutcome outcome;
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  rusage usage{};
  for (;;) {
    // WNOHANG makes wait4 return 0 while the child still runs, so the loop can check the clock
    // every 20 ms. The rusage it fills covers only this child.
    const pid_t done = wait4(child, &status, WNOHANG, &usage);
    if (done == child) break;
    if (done < 0) return outcome;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    // The timedOut flag makes sure SIGKILL is sent only once. The loop goes on until wait4 reaps
    // the killed child.
    if (elapsed.count() > timeoutSeconds && !outcome.timedOut) {
      outcome.timedOut = true;
      kill(child, SIGKILL);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  outcome.wallSeconds = elapsed.count();
  // A signal-ended child gets 128 + signal, so SIGKILL (9) after a timeout shows as 137.
  outcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // On Linux ru_maxrss is in kilobytes.
  outcome.peakKb = usage.ru_maxrss;
  outcome.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  return outcome;
}

}  // namespace

ChildOutcome RunInChildProcess(const std::function<int()>& work, double timeoutSeconds) {
  // Flushing every stdio buffer before fork keeps buffered parent output from being written a
  // second time by the child.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return {};
  // _exit leaves without running the atexit handlers and static destructors of the state copied
  // from the parent.
  if (child == 0) _exit(work());
  return Wait(child, timeoutSeconds);
}

ChildOutcome RunProgram(const std::vector<std::string>& arguments, const std::string& outFile,
                        const std::string& errFile, double timeoutSeconds,
                        const std::vector<std::string>& environment) {
  // The argv pointers point into `arguments`, which outlives execv, and the list ends with the
  // null pointer execv needs.
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return {};
  if (child == 0) {
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // 126 means a redirection failed; 127 below means execv itself failed.
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
#if defined(__SANITIZE_ADDRESS__)
    // LeakSanitizer's exit scan of a child crashes on its own (llvmpipe's
    // rasterizer threads, stale thread-local blocks of the driver's
    // libraries); leaks are checked in the tests' own processes.
    setenv("LP_NUM_THREADS", "0", 1);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
#endif
    // putenv keeps the pointer rather than copying the text, which holds here because
    // `environment` lives until execv replaces the process.
    for (const std::string& variable : environment) putenv(const_cast<char*>(variable.c_str()));
    execv(argv[0], argv.data());
    _exit(127);
  }
  return Wait(child, timeoutSeconds);
}

// Memory is shown in whole megabytes, so a child never measured (peakKb -1) prints as 0 MB.
std::string Describe(const std::string& name, const ChildOutcome& outcome) {
  char text[512];
  std::snprintf(text, sizeof text, "%s: %.1f s processor time, %.1f s in all, %ld MB peak%s", name.c_str(),
                outcome.cpuSeconds, outcome.wallSeconds, outcome.peakKb / 1024,
                outcome.timedOut ? " (killed: too long)" : "");
  return text;
}

}  // namespace zov
