#pragma once

namespace tessaro {

// The facade layer as a whole.
class TQFacades {
public:
    // Drops every facade, the core facade's delegate and queue, and the settings, so that a test
    // starts from a fresh process state. Call it while the engine that created them still runs.
    static void ResetForTesting();
};

}  // namespace tessaro
