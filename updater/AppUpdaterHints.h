#pragma once

#include "updater/AppUpdaterBool.h"
#include "updater/AppUpdaterHintName.h"

namespace bingo {

// The updater's behaviour switches, one process-wide set.
class AppUpdaterHints {
public:
    static AppUpdaterHints& Instance();

    // A hint other than `LOWER_LUA_NAME` is ignored; a value other than 0 or 1 is a
    // std::invalid_argument "hintName : LOWER_LUA_NAME  , hitVal : 2 ." and changes nothing.
    void SetHintValue(AppUpdaterHintName hintName, AppUpdaterBool hitVal);

    // Every hint back to its default.
    static void ResetForTesting();

    // Table-data files are written under lower-cased names.
    bool LowerLuaName = false;

private:
    AppUpdaterHints() = default;
};

}  // namespace bingo
