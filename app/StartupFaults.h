#pragma once

#include <string>
#include <string_view>

namespace bingo::app {

class EmbeddedServer;

// A fault plan for the embedded server, so that a user can watch each failure of the start-up:
// comma-separated items, each a named failure, the whitelist (which lets the account through
// maintenance and a forced update) or a fault for one URL path.
//   document      every source of the server-configuration document answers 404
//   packages      the packages' version files and manifests answer 500
//   download      the bundles of the first download answer 500
//   maintenance   the document announces maintenance
//   force-update  the document demands an update
//   whitelist     the document lists the account `qpid` in its whitelist
//   refused-module  the document names the "ResPkg" version whose game module does not load
//   PATH=FAULT[*N]  FAULT is status:CODE, drop, delay:MS, cut:BYTES or corrupt:OFFSET; for the next N
//                   requests of PATH (the path without its query), or for every one without *N
class StartupFaults {
public:
    // Throws std::invalid_argument, naming the item, for a plan it cannot read.
    static void Apply(std::string_view plan, EmbeddedServer& server, const std::string& qpid);
    static std::string Help();
};

}  // namespace bingo::app
