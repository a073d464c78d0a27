/*
 * Offers one method, which logs its call and answers true whichever object it is given.
 */
#include "game/WindowConsoleDebugger.h"

#include "game/CallLog.h"
#include "platform/engine/GameObject.h"
#include "platform/hotupdate/ArgumentReader.h"

namespace game {

hotupdate::TypeInfo WindowConsoleDebugger::Type() {
    return {"Game.WindowConsoleDebugger",
            {},
            {{"IsPickedupInput", true, [](std::any*, hotupdate::Arguments& args) -> std::any {
                  // The value read is dropped; the read comes first, so an exception from it would
                  // leave no log line.
                  hotupdate::ArgumentReader(args, "WindowConsoleDebugger.IsPickedupInput")
                      .At<engine::GameObject*>(0);
                  CallLog::Called("WindowConsoleDebugger.IsPickedupInput", args);
                  return true;
              }}}};
}

}  // namespace game
