#pragma once

namespace engine {

// Base of the per-engine state of a platform layer, owned by the engine (`Engine::Service<T>()`).
class EngineService {
public:
    EngineService() = default;
    EngineService(const EngineService&) = delete;
    EngineService& operator=(const EngineService&) = delete;
    virtual ~EngineService() = default;
};

}  // namespace engine
