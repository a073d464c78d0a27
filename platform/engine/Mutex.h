#pragma once

#include <condition_variable>
#include <mutex>

#include "platform/engine/ThreadSafety.h"

namespace engine {

// A mutex the thread-safety analysis knows (the standard ones carry no annotations): `Mutex`, and
// `RecursiveMutex` for a lock its holder may take again, e.g. from a callback it runs under the lock.
// The analysis does not model the re-entry: it checks only that a guarded member is reached under it.
template <class StdMutex>
class BINGO_CAPABILITY("mutex") BasicMutex {
public:
    void lock() BINGO_ACQUIRE() { mutex_.lock(); }
    void unlock() BINGO_RELEASE() { mutex_.unlock(); }

private:
    StdMutex mutex_;
};

using Mutex = BasicMutex<std::mutex>;
using RecursiveMutex = BasicMutex<std::recursive_mutex>;

// Holds a mutex for its scope. It can be let go and taken again inside the scope, e.g. around a
// call out, and a `std::condition_variable_any` waits on it.
template <class M>
class BINGO_SCOPED_CAPABILITY BasicMutexLock {
public:
    explicit BasicMutexLock(M& mutex) BINGO_ACQUIRE(mutex) : mutex_(mutex) { mutex_.lock(); }
    ~BasicMutexLock() BINGO_RELEASE() {
        if (held_) mutex_.unlock();
    }
    BasicMutexLock(const BasicMutexLock&) = delete;
    BasicMutexLock& operator=(const BasicMutexLock&) = delete;

    void lock() BINGO_ACQUIRE() {
        mutex_.lock();
        held_ = true;
    }
    void unlock() BINGO_RELEASE() {
        held_ = false;
        mutex_.unlock();
    }

private:
    M& mutex_;
    bool held_ = true;
};

using MutexLock = BasicMutexLock<Mutex>;
using RecursiveMutexLock = BasicMutexLock<RecursiveMutex>;

// Waits on a `MutexLock`. Write the wait as a loop (`while (!ready) signal.wait(lock);`): a
// predicate would run in a lambda, which the analysis cannot see holds the lock.
using ConditionVariable = std::condition_variable_any;

}  // namespace engine
