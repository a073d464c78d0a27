#pragma once

#include "updater/InvalidOperationForVersionException.h"
#include "updater/InvalidVersionNumGetOperationException.h"
#include "updater/InvalidVersionStringException.h"

// The bundle library's own version errors: the names and messages of the updater's, as types of
// their own, so that a handler written for the library's errors does not take the updater's. They
// derive from the updater's types to keep one definition of each message. Nothing in the bundle
// manager throws them.
namespace tessaro::appbuilder::runtime::exceptions {

class InvalidVersionStringException : public bingo::InvalidVersionStringException {
public:
    using bingo::InvalidVersionStringException::InvalidVersionStringException;
};

class InvalidOperationForVersionException : public bingo::InvalidOperationForVersionException {
public:
    using bingo::InvalidOperationForVersionException::InvalidOperationForVersionException;
};

class InvalidVersionNumGetOperationException : public bingo::InvalidVersionNumGetOperationException {
public:
    using bingo::InvalidVersionNumGetOperationException::InvalidVersionNumGetOperationException;
};

}  // namespace tessaro::appbuilder::runtime::exceptions
