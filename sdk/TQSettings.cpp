/*
 * Keeps one settings object for the process behind a mutex and fills it on the first request that
 * finds a running engine. The asset text goes through the JSON parser and then field by field into
 * a settings object. A missing asset, a text that is no JSON object or a standard exception ends
 * in defaults, which are then stored like loaded settings and not retried.
 */
#include "sdk/TQSettings.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Mutex.h"
#include "sdk/TQJson.h"

namespace tessaro {

namespace {

struct SettingsSlot {
    engine::Mutex mutex;
    // Null means not loaded yet. The object is const because Get hands out a reference that is
    // read after the lock is released.
    std::unique_ptr<const TQSettings> settings BINGO_GUARDED_BY(mutex);
};

SettingsSlot& Slot() {
    // C++ builds a function-local static once, even when several threads make the first call
    // together.
    static SettingsSlot slot;
    return slot;
}

// Leaves the target as it is when the key is absent or its value is not a boolean, so the number 1
// does not switch a flag on.
void ReadFlag(const nlohmann::json& document, const char* key, bool& target) {
    if (const auto found = document.find(key); found != document.end() && found->is_boolean()) {
        target = found->get<bool>();
    }
}

// Follows the same rule for texts: a GameId written as the number 42 leaves gameId empty.
void ReadText(const nlohmann::json& document, const char* key, std::string& target) {
    if (const auto found = document.find(key); found != document.end() && found->is_string()) {
        target = found->get<std::string>();
    }
}

// The asset, or the defaults. Problems go straight to the engine console: the facade layer's own
// logger reads these settings.
TQSettings LoadSettings(engine::Engine& engine) {
    try {
        if (const auto text = engine.GetResources().LoadText(TQSettings::kAssetName)) {
            std::string error;
            if (const auto document = TQJson::Parse(*text, &error); document && document->is_object()) {
                return TQSettings::FromJson(*document);
            }
            // A text such as [1] is valid JSON but no object, so there may be no parser error to
            // append.
            engine.GetConsole().Error("[tq] TQSettings is not a JSON object" +
                                      (error.empty() ? "" : ": " + error));
        }
    } catch (const std::exception& failure) {
        engine.GetConsole().Error(std::string("[tq] TQSettings cannot be read: ") + failure.what());
    }
    return TQSettings{};
}

}  // namespace

const TQSettings& TQSettings::Get() {
    SettingsSlot& slot = Slot();
    engine::MutexLock lock(slot.mutex);
    if (!slot.settings) {
        engine::Engine* engine = engine::Engine::TryCurrent();
        if (engine == nullptr) {
            // These defaults are not put in the slot, so a later call made with an engine running
            // still loads the asset.
            static const TQSettings defaults;
            return defaults;
        }
        // Loading happens with the mutex held, so threads that arrive meanwhile wait for this one
        // load.
        slot.settings = std::make_unique<const TQSettings>(LoadSettings(*engine));
    }
    return *slot.settings;
}

bool TQSettings::AnyAndroidFirebaseEnabled() const {
    return androidFirebaseFCMEnabled || androidFirebaseLinkEnabled || androidFirebaseConfigEnabled ||
           androidFirebaseAnalyticsEnabled;
}

TQSettings TQSettings::FromJson(const nlohmann::json& document) {
    TQSettings settings;
    if (!document.is_object()) return settings;
    ReadFlag(document, "Environment", settings.environment);
    ReadFlag(document, "AndroidFirebaseFCMEnabled", settings.androidFirebaseFCMEnabled);
    ReadFlag(document, "AndroidFirebaseLinkEnabled", settings.androidFirebaseLinkEnabled);
    ReadFlag(document, "AndroidFirebaseConfigEnabled", settings.androidFirebaseConfigEnabled);
    ReadFlag(document, "AndroidFirebaseAnalyticsEnabled", settings.androidFirebaseAnalyticsEnabled);
    ReadText(document, "GameId", settings.gameId);
    ReadText(document, "GameKey", settings.gameKey);
    ReadText(document, "PlaytimeEventToken", settings.playtimeEventToken);
    return settings;
}

void TQSettings::SetForTesting(TQSettings settings) {
    SettingsSlot& slot = Slot();
    engine::MutexLock lock(slot.mutex);
    // The previous object is destroyed here, so references from earlier Get calls must not be used
    // afterwards.
    slot.settings = std::make_unique<const TQSettings>(std::move(settings));
}

void TQSettings::ResetForTesting() {
    SettingsSlot& slot = Slot();
    engine::MutexLock lock(slot.mutex);
    slot.settings.reset();
}

}  // namespace tessaro
