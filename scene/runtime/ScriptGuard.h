// The time limit of a Script's run: the engine is entered through
// RunGuarded, which arms a timer on the thread's processor time (a
// real-time signal to the running thread); when it fires, the run is left at once
// (a long jump out of the engine, which is then let go whole, never used
// again). Code of our own that the engine calls (natives, the allocator)
// defers the jump with a DeferJump until it is back inside the engine, so
// no C++ object and no lock of the C library is left behind.
#pragma once

namespace zov {

// Calls call(data) with at most `milliseconds` of the calling thread's
// processor time. False when the time ran out and the call was left in the
// middle.
bool RunGuarded(double milliseconds, void (*call)(void*), void* data);

// The processor time the calling thread has used, in milliseconds.
double ThreadMilliseconds();

// Leaves the guarded run at once (the engine failed beyond repair); ends
// the process when no run is guarded.
[[noreturn]] void LeaveGuardedRun();

class DeferJump {
 public:
  DeferJump();
  // Jumps out of the run if its time ran out meanwhile; no object of ours
  // may live in the frames between the engine and here.
  ~DeferJump();
  DeferJump(const DeferJump&) = delete;
  DeferJump& operator=(const DeferJump&) = delete;
};

}  // namespace zov
