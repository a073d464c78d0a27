#pragma once

#include <cstddef>

namespace bingo::devserver {

// What the TCP peer does wrong with one answer frame.
struct TcpFault {
    enum class Kind {
        Split,          // send the frame in pieces of `bytes`, a short pause between them
        Join,           // hold it and the next `frames` - 1 answers, then send them in one write
        Oversized,      // send a head announcing the largest length instead
        Negative,       // send a head announcing a negative length instead
        Stall,          // send nothing: the answer is lost
        CloseMidFrame,  // send the head and half the body, then close the connection
    };
    Kind kind = Kind::Stall;
    std::size_t bytes = 1;
    int frames = 2;

    static TcpFault Split(std::size_t bytes) { return {Kind::Split, bytes, 0}; }
    static TcpFault Join(int frames) { return {Kind::Join, 0, frames}; }
    static TcpFault Oversized() { return {Kind::Oversized, 0, 0}; }
    static TcpFault Negative() { return {Kind::Negative, 0, 0}; }
    static TcpFault Stall() { return {Kind::Stall, 0, 0}; }
    static TcpFault CloseMidFrame() { return {Kind::CloseMidFrame, 0, 0}; }
};

}  // namespace bingo::devserver
