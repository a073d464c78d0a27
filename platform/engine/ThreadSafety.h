#pragma once

// Clang's thread-safety annotations (checked by the clang build with -Wthread-safety; other
// compilers ignore them). Members that a lock guards say so, and the compiler proves that every
// access holds it:
//
//     engine::Mutex mutex_;
//     std::vector<Line> lines_ BINGO_GUARDED_BY(mutex_);
//     void Flush() BINGO_REQUIRES(mutex_);
#if defined(__clang__)
#define BINGO_THREAD_ANNOTATION(x) __attribute__((x))
#else
#define BINGO_THREAD_ANNOTATION(x)
#endif

#define BINGO_CAPABILITY(name) BINGO_THREAD_ANNOTATION(capability(name))
#define BINGO_SCOPED_CAPABILITY BINGO_THREAD_ANNOTATION(scoped_lockable)
#define BINGO_GUARDED_BY(x) BINGO_THREAD_ANNOTATION(guarded_by(x))
#define BINGO_PT_GUARDED_BY(x) BINGO_THREAD_ANNOTATION(pt_guarded_by(x))
#define BINGO_REQUIRES(...) BINGO_THREAD_ANNOTATION(requires_capability(__VA_ARGS__))
#define BINGO_ACQUIRE(...) BINGO_THREAD_ANNOTATION(acquire_capability(__VA_ARGS__))
#define BINGO_RELEASE(...) BINGO_THREAD_ANNOTATION(release_capability(__VA_ARGS__))
#define BINGO_EXCLUDES(...) BINGO_THREAD_ANNOTATION(locks_excluded(__VA_ARGS__))
#define BINGO_RETURN_CAPABILITY(x) BINGO_THREAD_ANNOTATION(lock_returned(x))
// For a function the analysis cannot follow, e.g. a handler called through a table under a lock its
// caller holds; say why beside it.
#define BINGO_NO_THREAD_SAFETY_ANALYSIS BINGO_THREAD_ANNOTATION(no_thread_safety_analysis)
