#pragma once

#include "platform/engine/Component.h"

namespace bingo {

// The persistent host of the routines of the frame-driven HTTP fetch and the HTTP packet client.
// Main thread only.
class CoroutineMgr final : public engine::Component {
public:
    // The live component; when there is none (never created, or its object was destroyed), a new
    // one on a new object "CoroutineMgr".
    static CoroutineMgr& Instance();

    static void ResetForTesting();

protected:
    void OnCreate() override;
};

}  // namespace bingo
