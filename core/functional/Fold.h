#pragma once

#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "core/functional/Sequence.h"

namespace tessaro::core::functional {

class Fold {
public:
    // Starts with `startVal` and replaces it by accumulator(acc, item) for each item, first to last.
    template <class Range, class Accumulator, class Value>
    static Value FoldL(const Range& list, Accumulator&& accumulator, Value startVal) {
        for (const auto& item : list) startVal = accumulator(std::move(startVal), item);
        return startVal;
    }

    // The same as `FoldL`, in the same order (first item first). It has always folded this way and
    // its callers are written for it; a true right fold would be a new operation.
    template <class Range, class Accumulator, class Value>
    static Value FoldR(const Range& list, Accumulator&& accumulator, Value startVal) {
        return FoldL(list, std::forward<Accumulator>(accumulator), std::move(startVal));
    }

    // A lazy sequence of the items, last first. The source is read whole when a walk starts, so
    // changes to it after that do not change what the walk yields.
    template <class Range>
    static auto Reverse(Range&& list) {
        using Item = detail::ItemOf<Range>;
        auto source = detail::HoldSource(std::forward<Range>(list));
        return Sequence<Item>([source]() {
            std::vector<Item> stack(std::begin(*source), std::end(*source));
            return typename Sequence<Item>::Next([stack = std::move(stack)]() mutable -> std::optional<Item> {
                if (stack.empty()) return std::nullopt;
                Item top = std::move(stack.back());
                stack.pop_back();
                return top;
            });
        });
    }
};

}  // namespace tessaro::core::functional
