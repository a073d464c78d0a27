#pragma once

#include "platform/engine/Component.h"

namespace tessaro {

// The per-frame drain of the facade layer's main-thread queue, on the scene object "TQSDKGO".
class TQSdkMono final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "TQSdkMono";

protected:
    void OnUpdate() override;
};

}  // namespace tessaro
