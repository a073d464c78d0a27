#pragma once

namespace bingo::devserver {

// Closes one of this process's TCP connections without a word, found by its two ports on the
// loopback address. The server library gives handlers no socket, so the connection is looked up
// among the process's open descriptors; Linux only, which is where the development server runs.
class ConnectionDropper {
public:
    // False when no such connection is open.
    static bool Drop(int localPort, int peerPort);
};

}  // namespace bingo::devserver
