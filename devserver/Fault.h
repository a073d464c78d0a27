#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace bingo::devserver {

// What the development server does wrong with one answer. Several fields may be set together; the
// delay comes first, then a drop or a status replaces the answer, else the body faults apply.
struct Fault {
    std::chrono::milliseconds delay{0};    // wait this long before answering
    bool drop = false;                     // close the connection without any answer
    std::optional<int> status;             // answer with this status (and a short text) instead
    std::optional<std::string> page;       // with `status`: this body (an error page) in place of the text
    std::optional<std::size_t> cutAfter;   // send this many body bytes, then close the connection
    std::optional<std::size_t> corruptAt;  // flip the bits of the body byte at this offset of the whole body
    bool ignoreRange = false;              // answer a ranged request with the whole body and status 200
    bool mislabelRange = false;            // send the range asked for, its "Content-Range" one byte off

    static Fault Delay(std::chrono::milliseconds delay) {
        Fault fault;
        fault.delay = delay;
        return fault;
    }
    static Fault Drop() {
        Fault fault;
        fault.drop = true;
        return fault;
    }
    static Fault Status(int status) {
        Fault fault;
        fault.status = status;
        return fault;
    }
    static Fault Page(int status, std::string body) {
        Fault fault;
        fault.status = status;
        fault.page = std::move(body);
        return fault;
    }
    static Fault IgnoreRange() {
        Fault fault;
        fault.ignoreRange = true;
        return fault;
    }
    static Fault MislabelRange() {
        Fault fault;
        fault.mislabelRange = true;
        return fault;
    }
    static Fault CutAfter(std::size_t bytes) {
        Fault fault;
        fault.cutAfter = bytes;
        return fault;
    }
    static Fault Corrupt(std::size_t offset = 0) {
        Fault fault;
        fault.corruptAt = offset;
        return fault;
    }

    bool TouchesBody() const { return cutAfter.has_value() || corruptAt.has_value(); }
};

}  // namespace bingo::devserver
