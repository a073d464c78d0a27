#pragma once

#include "updater/AppInfoManifest.h"

namespace bingo::testing {

// A record with every field set: app 1.2.3, table data 40, bundles 7, made for Android.
inline AppInfoManifest SampleAppInfo() {
    AppInfoManifest record;
    record.version = "1.2.3";
    record.dataResVersion = "40";
    record.vessaDataResVersion = "7";
    record.TargetPlatform = "Android";
    return record;
}

}  // namespace bingo::testing
