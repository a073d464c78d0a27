#pragma once

#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>

#include "core/functional/Sequence.h"

namespace tessaro::core::functional {

// Loops with callbacks. A callback's error ends the loop and reaches the caller.
class For {
public:
    // By index from 0 while the index is below the list's count, read anew before each step, so
    // the callback may grow or shrink the list. The callback gets a copy of the item: a reference
    // into the list would dangle once the callback grows it.
    template <class List, class Call>
    static void ForCall(List& elements, Call&& call) {
        for (std::int32_t index = 0; static_cast<std::size_t>(index) < std::size(elements); ++index) {
            auto item = elements[static_cast<std::size_t>(index)];
            call(item, index);
        }
    }

    // Once per item in sequence order, with the fixed extra arguments after the item. The sequence
    // must not change while it is walked.
    template <class Range, class Call, class... Extra>
    static void ForeachCall(Range&& elements, Call&& call, const Extra&... extra) {
        for (auto&& item : elements) call(item, extra...);
    }

    // A lazy sequence of call(item) for each item: nothing runs until it is walked, and each walk
    // runs the calls anew.
    template <class Range, class Call>
    static auto IteratorCall(Range&& elements, Call call) {
        using Item = detail::ItemOf<Range>;
        using Result = std::remove_cvref_t<std::invoke_result_t<Call&, const Item&>>;
        auto source = detail::HoldSource(std::forward<Range>(elements));
        return Sequence<Result>([source, call]() {
            auto it = std::begin(*source);
            return typename Sequence<Result>::Next([source, call, it]() mutable -> std::optional<Result> {
                if (it == std::end(*source)) return std::nullopt;
                // Called before the step: an iterator of a lazy source holds only its current item.
                std::optional<Result> result = call(*it);
                ++it;
                return result;
            });
        });
    }
};

}  // namespace tessaro::core::functional
