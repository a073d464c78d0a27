#pragma once

#include "hub/HubService.h"

namespace msg {
class VantorReq;
}

namespace bingo {

class Vantor;

// The server-configuration service as the hub knows it (`GameEntity::VantorService`): a service it
// steps and stops, the record chosen at this start and the server-configuration request that the
// lobby connection manager sends. `VantorManager` of the start-up implements it.
class IVantorService : public HubService {
public:
    // The current record: none before the first sign-in and after the service shut down.
    virtual Vantor* Info() const = 0;
    virtual ::msg::VantorReq VantorReq() const = 0;
};

}  // namespace bingo
