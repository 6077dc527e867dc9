// Signals a test sends its own program, as a person or the system signals
// the host program: sent only while a handler is installed for the signal.
// With none (the host's handler left out, or the signal ignored) the default
// action would end the whole test program and every case after this one
// would never run: the calling test fails instead and nothing is sent.
#pragma once

namespace qlltest {

// To the calling thread, handled before it returns (raise). True when sent.
bool raiseInThisProgram(int signal);
// To the process, taken by whichever thread does not block it (kill, as a
// terminal sends it). True when sent.
bool sendToThisProgram(int signal);

}  // namespace qlltest
