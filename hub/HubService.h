#pragma once

namespace bingo {

// A service that the hub steps every frame and stops on quit: the server-configuration manager and
// the start-up sequence take this place in the hub.
class HubService {
public:
    virtual ~HubService() = default;
    virtual void Update() = 0;
    virtual void Shutdown() = 0;
};

}  // namespace bingo
