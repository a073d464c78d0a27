#pragma once

namespace bingo {

// Base of the hub's modules.
class GameModule {
public:
    GameModule() = default;
    GameModule(const GameModule&) = delete;
    GameModule& operator=(const GameModule&) = delete;
    virtual ~GameModule() = default;

    virtual void Init() = 0;
    virtual void Shutdown() = 0;
    virtual void Reset() {}
};

}  // namespace bingo
