#include "platform/engine/MainThread.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/engine/Engine.h"

namespace engine {

bool MainThread::IsCurrent() {
    const Engine* engine = Engine::TryCurrent();
    return engine == nullptr || engine->MainThreadId() == std::this_thread::get_id();
}

void MainThread::Check(const char* who) {
    if (IsCurrent()) return;
    // Not the console: it may be the very thing being raced.
    std::fprintf(stderr, "%s is main thread only, and was called from another thread\n", who);
    std::abort();
}

}  // namespace engine
