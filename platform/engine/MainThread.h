#pragma once

namespace engine {

// Classes that say "main thread only" check it in debug builds, at their entry points:
//
//     void IntEventSystem::Send(Event key, const std::any& payload) {
//         BINGO_MAIN_THREAD_ONLY("IntEventSystem");
//
// The main thread is the one that made the running engine; with no engine there is nothing to check.
// A call from another thread is a fault of the caller: it is reported on standard error and the
// process aborts, at the call rather than at the corruption it would cause later.
class MainThread {
public:
    static bool IsCurrent();
    static void Check(const char* who);
};

}  // namespace engine

#ifdef NDEBUG
#define BINGO_MAIN_THREAD_ONLY(who) static_cast<void>(0)
#else
#define BINGO_MAIN_THREAD_ONLY(who) ::engine::MainThread::Check(who)
#endif
