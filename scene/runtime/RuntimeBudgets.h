// Every limit the runtime keeps against worlds that would run without end:
// event cascades, Script run time and Script memory. Each logs one German
// line when it acts; the line is given next to it.
#pragma once

#include <cstddef>

namespace zov {

// Events delivered in one time stamp. A cascade that goes on past it (a
// Script that answers every event with new ones on fresh eventOuts) is cut
// there; the rest of that time stamp's events are dropped.
// "Ereigniskaskade: mehr als 100000 Ereignisse in einem Zeitschritt: weitere verworfen."
constexpr std::size_t kMaxEventsPerTimeStamp = 100000;

// Milliseconds of processor time one Script may run within one time stamp
// (all its functions together). A Script that runs longer is stopped and
// takes no further part.
// "Script '<name>': laenger als 200 ms gelaufen: abgebrochen und abgeschaltet."
constexpr double kMaxScriptMillisecondsPerTimeStamp = 200.0;

// Milliseconds all Scripts together may run within one time stamp; past it
// the Scripts take no further events in that time stamp, so a world of many
// runaway Scripts cannot hold the window longer than this.
// "Scripts: zusammen laenger als 500 ms in einem Zeitschritt: weitere Ereignisse an Scripts verworfen."
constexpr double kMaxAllScriptsMillisecondsPerTimeStamp = 500.0;

// Bytes of memory one Script's engine may hold. An allocation past it fails,
// which the script sees as an out-of-memory error.
// "Script '<name>': mehr als 64 MB Speicher: abgebrochen und abgeschaltet."
constexpr std::size_t kMaxScriptBytes = std::size_t{64} << 20;

}  // namespace zov
