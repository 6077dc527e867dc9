// Whether the X server a display name names answers, asked on a connection
// of our own that a stopping request can leave. The X library's own open
// reads the server's first answer in a wait that no signal ends (it starts
// again after each one): a server that accepts the connection and then
// never answers (frozen, or behind a stalled forwarding) would hold it for
// good.
#pragma once

namespace platform::display {

// Connects to the server `display` names (":0", "unix/:0", "host:10.0",
// "tcp/host:0") and sends the opening of the connection; waits, without a
// time-out, until the server answers or the connection ends, or until
// `stopFd` (when >= 0) becomes readable: false for that. Everything else (a
// name it does not read, nothing listening, any answer, a closed
// connection) is true: the X library's own open then says what is wrong.
bool serverAnswersUnlessStopped(const char* display, int stopFd);

}  // namespace platform::display
