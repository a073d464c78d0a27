#pragma once

#include "updater/InvalidOperationForVersionException.h"
#include "updater/InvalidVersionNumGetOperationException.h"
#include "updater/InvalidVersionStringException.h"

// The version errors under the names the bundle library gives them. They are the updater's own
// types, not copies: one definition keeps one message per error, and nothing in the bundle manager
// throws them.
namespace tessaro::appbuilder::runtime::exceptions {

using bingo::InvalidOperationForVersionException;
using bingo::InvalidVersionNumGetOperationException;
using bingo::InvalidVersionStringException;

}  // namespace tessaro::appbuilder::runtime::exceptions
