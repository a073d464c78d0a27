/*
 * Exercises text lookup by key, the stored language choice, and the LangAOT component that puts a
 * translated text into a label. Two inputs matter throughout: the device language, which picks the
 * table once some preference is stored, and the preference itself, which gives the player's
 * choice. The loaded table is static state that stays until Reload or a reset, so the tests change
 * their inputs first and reload afterwards. A second fixture swaps the built-in resources for a
 * temporary folder, to cover missing and malformed tables.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/BLog.h"
#include "hub/LangAOT.h"
#include "hub/LocalizeAOTSO.h"
#include "hub/LocalizeInfo.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Template.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"
#include "ui/ShellComponentTypes.h"

namespace bingo {
namespace {

class LocalizeTest : public testing::EngineFixture {
protected:
    // Both classes keep static state that would otherwise outlive the engine it was read from.
    static void Reset() {
        LocalizeAOTSO::ResetForTesting();
        LocalizeInfo::ResetForTesting();
    }
    void SetDevice(const std::string& systemLanguage) {
        Engine().GetApplication().systemLanguage = systemLanguage;
    }
    void SetPreference(const std::string& value) {
        Engine().GetPreferences().SetString(LocalizeAOTSO::LOCALIZE_PREFS_KEY, value);
    }
    // A new process on the same device: the stored preferences survive, the loaded table does not.
    void Restart(const std::string& systemLanguage) {
        // The order matters: the statics are cleared once the new engine is up, and the device
        // language is set last so that it lands in the application object of the engine now
        // running.
        RestartEngine();
        Reset();
        SetDevice(systemLanguage);
    }
};

TEST_F(LocalizeTest, FirstRunIsEnglishAndTheStoredDefaultTakesEffectAtTheNextStart) {
    // With no preference stored, the German device is ignored and the English table is loaded.
    // InitDefaultLang then stores "DE", but the lookups go on using the table already in memory.
    SetDevice("German");
    EXPECT_EQ(LocalizeAOTSO::GetString("tid_common_cancel"), "Cancel");
    EXPECT_EQ(LocalizeAOTSO::Lang(), "en");

    LocalizeInfo::InitDefaultLang();
    EXPECT_EQ(Engine().GetPreferences().GetString(LocalizeAOTSO::LOCALIZE_PREFS_KEY), "DE");
    // The loaded table is kept for the rest of the run.
    EXPECT_EQ(LocalizeAOTSO::GetString("tid_common_cancel"), "Cancel");

    Restart("German");
    EXPECT_EQ(LocalizeAOTSO::GetString("tid_common_cancel"), "Abbrechen");
    // The table code for German is "ge", while the stored preference is "DE"; the two sets of
    // codes are not interchangeable.
    EXPECT_EQ(LocalizeAOTSO::Lang(), "ge");
}

TEST_F(LocalizeTest, TableFollowsTheDeviceWhileTheChoiceFollowsThePreference) {
    struct Case {
        const char* preference;  // null: absent
        const char* device;
        const char* table;
        LocalizeEnum choice;
        const char* choiceName;
    };
    // An absent or empty preference gives the English table on every device listed. Any other
    // text, even "xx", lets the device decide, and Korean falls back to "en". The choice matches
    // the preference by exact case: "FR" gives LocalizeEnum::FR, but "fr" gives EN, although the
    // name still reads "fr".
    const std::vector<Case> cases{
        {nullptr, "Japanese", "en", LocalizeEnum::EN, "en"}, {"", "French", "en", LocalizeEnum::EN, ""},
        {"FR", "Japanese", "ja", LocalizeEnum::FR, "fr"},    {"fr", "English", "en", LocalizeEnum::EN, "fr"},
        {"DE", "German", "ge", LocalizeEnum::DE, "de"},      {"JA", "Korean", "en", LocalizeEnum::JA, "ja"},
        {"xx", "French", "fr", LocalizeEnum::EN, "xx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.preference ? c.preference : "<absent>") + " on " + c.device);
        // Clearing first makes the null row a truly absent key and keeps the previous row's
        // preference out of this one.
        Engine().GetPreferences().DeleteAll();
        if (c.preference != nullptr) SetPreference(c.preference);
        SetDevice(c.device);
        LocalizeAOTSO::Reload();
        EXPECT_EQ(LocalizeAOTSO::Lang(), c.table);
        EXPECT_EQ(LocalizeInfo::LocalizeLang(), c.choice);
        EXPECT_EQ(LocalizeInfo::LocalizeLangName(), c.preference ? c.choiceName : "en");
    }
}

TEST_F(LocalizeTest, EachBuiltInTableAnswersItsOwnTexts) {
    // Without a stored preference the English table would answer on every device, and the other
    // three rows would fail.
    SetPreference("EN");
    const std::vector<std::pair<const char*, const char*>> cases{
        {"English", "Classic"}, {"French", "Classique"}, {"German", "Klassisch"}, {"Japanese", "クラシック"}};
    for (const auto& [device, classic] : cases) {
        SetDevice(device);
        LocalizeAOTSO::Reload();
        EXPECT_EQ(LocalizeAOTSO::GetString("tid_game_const_classic"), classic) << device;
    }
}

// The key doubles as the fallback text, so an untranslated entry shows up on screen as its key;
// the empty key gives an empty text.
TEST_F(LocalizeTest, KeyWithoutTranslationComesBackUnchanged) {
    EXPECT_EQ(LocalizeAOTSO::GetString("tid_board_not_translated_yet"), "tid_board_not_translated_yet");
    EXPECT_EQ(LocalizeAOTSO::GetString("TID_COMMON_OK"), "TID_COMMON_OK");  // keys are case-sensitive
    EXPECT_EQ(LocalizeAOTSO::GetString(""), "");
}

TEST_F(LocalizeTest, SetLocalLizeLangEnumStoresTheMemberName) {
    LocalizeInfo::SetLocalLizeLangEnum(LocalizeEnum::JA);
    EXPECT_EQ(Engine().GetPreferences().GetString(LocalizeAOTSO::LOCALIZE_PREFS_KEY), "JA");
    EXPECT_EQ(LocalizeInfo::LocalizeLang(), LocalizeEnum::JA);
    EXPECT_EQ(LocalizeInfo::LocalizeLangName(), "ja");

    // A stored choice is never replaced by the device default.
    SetDevice("French");
    LocalizeInfo::InitDefaultLang();
    EXPECT_EQ(LocalizeInfo::LocalizeLang(), LocalizeEnum::JA);
}

TEST_F(LocalizeTest, LangAOTFillsTheToolkitLabelOnceWhenItStarts) {
    const auto labelled = [&](const char* name) -> engine::ui::Text& {
        auto& label = Engine().CreateObject(name).AddComponent<engine::ui::Text>();
        label.SetText("unchanged");
        return label;
    };
    engine::ui::Text& title = labelled("title");
    // The key can be set after AddComponent because the component reads it when it starts, which
    // happens in the next Step and not on being added.
    title.GetGameObject().AddComponent<LangAOT>().key = "tid_common_retry";
    engine::ui::Text& withoutKey = labelled("withoutKey");
    withoutKey.GetGameObject().AddComponent<LangAOT>();
    auto& withoutLabel = Engine().CreateObject("withoutLabel").AddComponent<LangAOT>();
    withoutLabel.key = "tid_common_retry";

    EXPECT_EQ(title.GetText(), "unchanged");  // not before it starts
    Step();
    EXPECT_EQ(title.GetText(), "Retry");
    // An empty key leaves the label's own text in place, and a LangAOT on an object without a Text
    // starts without error and reports a null label.
    EXPECT_EQ(withoutKey.GetText(), "unchanged");
    EXPECT_EQ(withoutLabel.TextMeshComponent(), nullptr);

    // Neither a change of the label nor one of the language reaches it later.
    title.SetText("changed by the game");
    SetPreference("EN");
    SetDevice("French");
    LocalizeAOTSO::Reload();
    Step();
    EXPECT_EQ(title.GetText(), "changed by the game");
}

TEST_F(LocalizeTest, LangAOTForgetsALabelThatWasDestroyed) {
    auto& object = Engine().CreateObject("title");
    auto& label = object.AddComponent<engine::ui::Text>();
    auto& lang = object.AddComponent<LangAOT>();
    // Finding the label first proves that the null below comes from its destruction and not from a
    // lookup that never worked.
    EXPECT_EQ(lang.TextMeshComponent(), &label);
    Engine().Destroy(label);
    // The frame lets the destruction take effect before the component is asked again.
    Step();
    EXPECT_EQ(lang.TextMeshComponent(), nullptr);
}

TEST_F(LocalizeTest, TemplatesNameLangAOTWithItsKey) {
    // The type names in the template text are resolved through ShellComponentTypes. A LangAOT
    // without "key" is accepted and keeps the text "as made", whereas a key that is not a string,
    // such as 7, makes FromText throw before anything is instantiated.
    const auto made = engine::ui::Template::FromText(
        R"({"name": "w", "children": [
              {"name": "keyed", "components": [{"type": "Text"}, {"type": "LangAOT", "key": "tid_common_ok"}]},
              {"name": "bare", "components": [{"type": "Text", "text": "as made"}, {"type": "LangAOT"}]}]})",
        "w", ShellComponentTypes::Get());
    engine::GameObject& copy = made->Instantiate(nullptr);
    Step();
    EXPECT_EQ(copy.FindChild("keyed")->GetComponent<engine::ui::Text>()->GetText(), "OK");
    EXPECT_EQ(copy.FindChild("bare")->GetComponent<engine::ui::Text>()->GetText(), "as made");

    EXPECT_THROW(
        engine::ui::Template::FromText(R"({"name": "w", "components": [{"type": "LangAOT", "key": 7}]})", "w",
                                       ShellComponentTypes::Get()),
        engine::ui::TemplateError);
}

// An engine whose built-in resources are a folder of the test's own.
class LocalizeWithoutTablesTest : public ::testing::Test {
protected:
    LocalizeWithoutTablesTest() {
        // The recorder is registered before the engine exists, so errors logged while the engine
        // is being built are caught as well.
        BLog::RegisterCallback([this](ELogLevel level, const std::string& text) {
            if (level == ELogLevel::Error) errors_.push_back(text);
        });
        // An ofstream does not create folders, so WriteTable relies on this one being there.
        std::filesystem::create_directories(dir_.Path() / "data");
        engine::EngineConfig config;
        config.manualClock = true;
        config.builtinDataPath = dir_.Path();
        engine_ = std::make_unique<engine::Engine>(std::move(config));
    }
    ~LocalizeWithoutTablesTest() override {
        // The engine goes first, while the recorder and errors_ can still take whatever its
        // shutdown logs.
        engine_.reset();
        BLog::ResetForTesting();  // the recorder holds this fixture
    }
    void WriteTable(const std::string& code, const std::string& content) {
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before a following Reload reads it.
        std::ofstream(dir_.Path() / "data" / ("lang_" + code + ".json")) << content;
    }

    testing::TempDir dir_;
    std::vector<std::string> errors_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(LocalizeWithoutTablesTest, MissingTableAnswersKeysAndIsReportedOnce) {
    EXPECT_EQ(LocalizeAOTSO::GetString("tid_common_ok"), "tid_common_ok");
    EXPECT_EQ(LocalizeAOTSO::GetString("tid_common_ok"), "tid_common_ok");
    // The failed load is remembered: the second lookup neither tries the file again nor logs a
    // second error.
    ASSERT_EQ(errors_.size(), 1U);
    EXPECT_NE(errors_[0].find("data/lang_en"), std::string::npos);

    WriteTable("en", R"({"tid_common_ok": "OK!"})");
    EXPECT_EQ(LocalizeAOTSO::GetString("tid_common_ok"), "tid_common_ok");  // not read again by itself
    LocalizeAOTSO::Reload();
    EXPECT_EQ(LocalizeAOTSO::GetString("tid_common_ok"), "OK!");
}

TEST_F(LocalizeWithoutTablesTest, MalformedTablesAnswerKeys) {
    // The three contents fail at different levels: no JSON at all, JSON that is not an object, and
    // an object whose entry "a" is a number. The last one stays loaded after the loop, which is
    // what the check of "b" below depends on.
    for (const char* content : {"not json", "[1, 2]", R"({"a": 1, "b": "B"})"}) {
        WriteTable("en", content);
        LocalizeAOTSO::Reload();
        EXPECT_EQ(LocalizeAOTSO::GetString("a"), "a") << content;
    }
    EXPECT_EQ(LocalizeAOTSO::GetString("b"), "B");  // the text entries of a table survive a bad one
}

}  // namespace
}  // namespace bingo
