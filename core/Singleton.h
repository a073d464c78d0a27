#pragma once

namespace bingo {

// A process-wide instance of a plain class, created on first use from any thread.
//
//   class NexwireUtil : public Singleton<NexwireUtil> {
//       friend class Singleton<NexwireUtil>;
//       NexwireUtil();  // hidden, so that `Instance()` is the only way in
//   };
//
// The instance is a function-local static: its initialisation is thread-safe, so exactly one T is
// built and every thread sees it finished. A constructor that throws leaves no instance behind and
// the next call tries again. The instance lives until the process ends.
template <class T>
class Singleton {
public:
    Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T& Instance() {
        static T instance;
        return instance;
    }

protected:
    ~Singleton() = default;
};

}  // namespace bingo
