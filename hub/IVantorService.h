#pragma once

namespace msg {
class VantorReq;
}

namespace bingo {

class Vantor;

// What the subsystems read of the server-configuration service (`GameEntity::VantorService`): the
// record chosen at this start and the server-configuration request that the lobby connection
// manager sends. `VantorManager` of the start-up implements it.
class IVantorService {
public:
    virtual ~IVantorService() = default;
    // The current record: none before the first sign-in and after the service shut down.
    virtual Vantor* Info() const = 0;
    virtual ::msg::VantorReq VantorReq() const = 0;
};

}  // namespace bingo
