#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace web {

// Transfers waiting for a connection, and the connections open per origin and in all. A waiting
// transfer opens one when both its origin and the total have room; those of one origin go in the
// order they came, and a full origin holds up no other. Used by one thread.
template <class Item>
class ConnectionQueue {
public:
    ConnectionQueue(std::size_t perOrigin, std::size_t total) { SetLimits(perOrigin, total); }

    // Lower limits close nothing: they hold back what waits until enough connections closed.
    void SetLimits(std::size_t perOrigin, std::size_t total) {
        perOrigin_ = perOrigin == 0 ? 1 : perOrigin;
        total_ = total == 0 ? 1 : total;
    }

    void Push(Item item, std::string origin) { waiting_.push_back({std::move(item), std::move(origin)}); }

    // Drops a waiting item; false when it does not wait (it is open, or unknown).
    template <class Match>
    bool RemoveWaiting(Match&& match) {
        for (auto entry = waiting_.begin(); entry != waiting_.end(); ++entry) {
            if (match(entry->item)) {
                waiting_.erase(entry);
                return true;
            }
        }
        return false;
    }

    // The waiting items that may open a connection now, in the order they came; they count as open
    // until `Close` is called with their origin.
    std::vector<std::pair<Item, std::string>> TakeStartable() {
        std::vector<std::pair<Item, std::string>> startable;
        for (auto entry = waiting_.begin(); entry != waiting_.end() && open_ < total_;) {
            std::size_t& ofOrigin = openPerOrigin_[entry->origin];
            if (ofOrigin >= perOrigin_) {
                ++entry;
                continue;
            }
            ++ofOrigin;
            ++open_;
            startable.emplace_back(std::move(entry->item), std::move(entry->origin));
            entry = waiting_.erase(entry);
        }
        return startable;
    }

    void Close(const std::string& origin) {
        const auto found = openPerOrigin_.find(origin);
        if (found == openPerOrigin_.end() || found->second == 0) return;
        if (--found->second == 0) openPerOrigin_.erase(found);
        --open_;
    }

    std::size_t OpenCount() const { return open_; }
    std::size_t WaitingCount() const { return waiting_.size(); }
    bool Empty() const { return waiting_.empty() && open_ == 0; }

    // Everything that waits, in order, leaving none.
    std::vector<Item> TakeWaiting() {
        std::vector<Item> items;
        for (auto& entry : waiting_) items.push_back(std::move(entry.item));
        waiting_.clear();
        return items;
    }

private:
    struct Waiting {
        Item item;
        std::string origin;
    };

    std::size_t perOrigin_ = 1;
    std::size_t total_ = 1;
    std::deque<Waiting> waiting_;
    std::map<std::string, std::size_t> openPerOrigin_;
    std::size_t open_ = 0;
};

}  // namespace web
