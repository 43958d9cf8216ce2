#include "scene/runtime/ScriptGuard.h"

#include <pthread.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <csetjmp>
#include <csignal>
#include <cstdlib>

namespace zov {

namespace {

sigjmp_buf jumpBack;
pthread_t owner;
volatile std::sig_atomic_t guarding = 0;
volatile std::sig_atomic_t deferred = 0;
volatile std::sig_atomic_t expired = 0;

// A real-time signal of its own, sent by a timer to the thread that runs the
// Script (not SIGALRM, which other code of the process may use).
int TimerSignal() { return SIGRTMIN + 5; }

timer_t timer;
pid_t timerThread = 0;

void OnTimer(int) {
  if (!guarding || !pthread_equal(pthread_self(), owner)) return;
  expired = 1;
  if (deferred == 0) siglongjmp(jumpBack, 1);
}

// The handler once, and a timer aimed at the calling thread.
void Prepare() {
  static bool installed = false;
  if (!installed) {
    installed = true;
    struct sigaction action = {};
    action.sa_handler = OnTimer;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(TimerSignal(), &action, nullptr);
  }
  const auto thread = static_cast<pid_t>(syscall(SYS_gettid));
  if (timerThread == thread) return;
  if (timerThread != 0) timer_delete(timer);
  sigevent event = {};
  event.sigev_notify = SIGEV_THREAD_ID;
  event.sigev_signo = TimerSignal();
  event._sigev_un._tid = thread;
  // The thread's processor time: a Script's share does not depend on how
  // busy the machine is, and a Script cannot wait, so a hung one still
  // runs out.
  timerThread = timer_create(CLOCK_THREAD_CPUTIME_ID, &event, &timer) == 0 ? thread : 0;
}

void Arm(double milliseconds) {
  itimerspec when = {};
  const long nano = milliseconds <= 0.0 ? 1000 : static_cast<long>(milliseconds * 1e6);
  when.it_value.tv_sec = nano / 1000000000;
  when.it_value.tv_nsec = nano % 1000000000;
  if (timerThread != 0) timer_settime(timer, 0, &when, nullptr);
}

void Disarm() {
  const itimerspec never = {};
  if (timerThread != 0) timer_settime(timer, 0, &never, nullptr);
}

}  // namespace

double ThreadMilliseconds() {
  timespec now = {};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

bool RunGuarded(double milliseconds, void (*call)(void*), void* data) {
  Prepare();
  owner = pthread_self();
  expired = 0;
  deferred = 0;
  if (sigsetjmp(jumpBack, 1) != 0) {
    guarding = 0;
    Disarm();
    return false;
  }
  guarding = 1;
  Arm(milliseconds);
  call(data);
  guarding = 0;
  Disarm();
  return expired == 0;
}

void LeaveGuardedRun() {
  if (guarding && deferred == 0) siglongjmp(jumpBack, 1);
  std::abort();
}

DeferJump::DeferJump() { deferred = deferred + 1; }

DeferJump::~DeferJump() {
  deferred = deferred - 1;
  if (guarding && expired && deferred == 0) siglongjmp(jumpBack, 1);
}

}  // namespace zov
