#pragma once

#include <condition_variable>
#include <mutex>

#include "platform/engine/ThreadSafety.h"

namespace engine {

// A mutex the thread-safety analysis knows (the standard one carries no annotations).
class BINGO_CAPABILITY("mutex") Mutex {
public:
    void lock() BINGO_ACQUIRE() { mutex_.lock(); }
    void unlock() BINGO_RELEASE() { mutex_.unlock(); }

private:
    std::mutex mutex_;
};

// Holds a `Mutex` for its scope. It can be let go and taken again inside the scope, e.g. around a
// call out, and a `std::condition_variable_any` waits on it.
class BINGO_SCOPED_CAPABILITY MutexLock {
public:
    explicit MutexLock(Mutex& mutex) BINGO_ACQUIRE(mutex) : mutex_(mutex) { mutex_.lock(); }
    ~MutexLock() BINGO_RELEASE() {
        if (held_) mutex_.unlock();
    }
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

    void lock() BINGO_ACQUIRE() {
        mutex_.lock();
        held_ = true;
    }
    void unlock() BINGO_RELEASE() {
        held_ = false;
        mutex_.unlock();
    }

private:
    Mutex& mutex_;
    bool held_ = true;
};

// Waits on a `MutexLock`. Write the wait as a loop (`while (!ready) signal.wait(lock);`): a
// predicate would run in a lambda, which the analysis cannot see holds the lock.
using ConditionVariable = std::condition_variable_any;

}  // namespace engine
