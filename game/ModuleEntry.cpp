/*
 * Exports the module's name, version and three types to its host through a single entry function.
 */
#include "game/AOTBridge.h"
#include "game/GameEntry.h"
#include "game/WindowConsoleDebugger.h"
#include "platform/hotupdate/ModuleContract.h"

namespace {

hotupdate::ModuleTable MakeTable() {
    return {"Game",
            "1.0.0",
            {game::GameEntry::Type(), game::AOTBridge::Type(), game::WindowConsoleDebugger::Type()}};
}

}  // namespace

BINGO_MODULE_ENTRY(table) {
    // Being static, the table outlives this call, so the pointer handed out stays valid.
    static const hotupdate::ModuleTable module = MakeTable();
    *table = &module;
    return hotupdate::kContractVersion;
}
