// The socket reader hands a request's body over from a buffer on the server
// thread's stack, and nothing else ever overwrites that part of the stack:
// a password or a ledger row sent to /ipc would stay readable there for as
// long as the thread lives.
#pragma once

namespace corvane {

// Overwrites with zeros the 64 KiB of stack below the caller's frame, where
// the functions it called kept their buffers.
void scrub_stack_below();

}  // namespace corvane
