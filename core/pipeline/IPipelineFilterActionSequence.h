/*
 * Declares an ordered queue of shared actions that callers can read through a const reference and
 * extend through Enqueue.
 */
#pragma once

#include <deque>
#include <memory>

#include "core/pipeline/IPipelineFilterAction.h"

namespace tessaro::core::pipeline {

class IPipelineFilterActionSequence {
public:
    using ActionQueue = std::deque<std::shared_ptr<IPipelineFilterAction>>;

    virtual ~IPipelineFilterActionSequence() = default;
    virtual const ActionQueue& Actions() const = 0;
    virtual void Enqueue(std::shared_ptr<IPipelineFilterAction> action) = 0;
};

}  // namespace tessaro::core::pipeline
