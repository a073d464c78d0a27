#pragma once

#include <optional>
#include <span>

#include "updater/FileServerType.h"

namespace bingo {

// The sources a download falls back through, in order, each with the two states its downloader gives
// it: the request is due (it goes out at the next step, once the fetch is free) and the request is
// out. Every downloader keeps its own states and its own table of steps; the order lives here.
//
//     constexpr SourceChain<State>::Step kSteps[] = {
//         {FileServerType::CDN, State::FromCdn, State::RequestingCdn},
//         {FileServerType::OSS, State::FromOss, State::RequestingOss}};
//     constexpr SourceChain<State> kSources{kSteps};
template <class State>
class SourceChain {
public:
    struct Step {
        FileServerType source;
        State due;
        State asking;
    };

    constexpr explicit SourceChain(std::span<const Step> steps) : steps_(steps) {}

    // The state that starts a download: the first source's request is due.
    constexpr State First() const { return steps_.front().due; }

    // The step whose request is due in `state`, or null.
    constexpr const Step* Due(State state) const {
        for (const Step& step : steps_) {
            if (step.due == state) return &step;
        }
        return nullptr;
    }

    // True while a source is being asked.
    constexpr bool IsAsking(State state) const { return IndexAsking(state).has_value(); }

    // After the source asked in `asking` failed: the state in which the next source is due, or none
    // when it was the last one (or `asking` asks no source).
    constexpr std::optional<State> NextAfterFailure(State asking) const {
        const std::optional<std::size_t> index = IndexAsking(asking);
        if (!index || *index + 1 >= steps_.size()) return std::nullopt;
        return steps_[*index + 1].due;
    }

private:
    constexpr std::optional<std::size_t> IndexAsking(State state) const {
        for (std::size_t i = 0; i < steps_.size(); ++i) {
            if (steps_[i].asking == state) return i;
        }
        return std::nullopt;
    }

    std::span<const Step> steps_;
};

}  // namespace bingo
