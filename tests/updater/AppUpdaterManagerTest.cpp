/*
 * Drives the static AppUpdaterManager interface: calls made too early, creating and disposing the
 * service, hints, and opening the store page. The service exists as an engine object, so the
 * lifecycle case steps frames between a call and the check of its effect. Calls that need the
 * service throw before Init, after a dispose and after an Init that failed. Opening the store
 * works without the service and reads its URLs from the document held by AppVersionManager.
 */
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/io/FileNotFoundError.h"
#include "platform/packages/NullReferenceError.h"
#include "tests/updater/UpdaterFlowFixture.h"
#include "updater/AppUpdaterContext.h"
#include "updater/AppUpdaterHints.h"
#include "updater/AppUpdaterManager.h"
#include "updater/AppUpdaterService.h"
#include "updater/AppUpdaterVersion.h"
#include "updater/AppVersionManager.h"

namespace bingo {
namespace {

using devserver::UpdaterFileServer;
using testing::UpdaterFlowFixture;

class AppUpdaterManagerTest : public UpdaterFlowFixture {
protected:
    int UpdaterObjects() {
        int count = 0;
        for (const auto* root : Engine().RootObjects()) count += root->Name() == "AppUpdater" ? 1 : 0;
        return count;
    }
    // Describes the state without a service, and is reused to show that a dispose or a failed Init
    // leads back to it. The message names the method that was called. AppUpdaterIsSucceed answers
    // false here where the others throw.
    void ExpectNotInitialized() {
        try {
            AppUpdaterManager::AppUpdaterStartUpdateAgain();
            FAIL() << "no error before Init";
        } catch (const pkg::NullReferenceError& error) {
            EXPECT_STREQ(error.what(),
                         "Your want to use \"AppUpdaterManager\" that not initialized ! Call method :  "
                         "\"AppUpdaterStartUpdateAgain\" .");
        }
        EXPECT_THROW(AppUpdaterManager::AppUpdaterGetServerUrl(), pkg::NullReferenceError);
        EXPECT_THROW(AppUpdaterManager::AppUpdaterSetStorageInfoProvider(nullptr), pkg::NullReferenceError);
        EXPECT_FALSE(AppUpdaterManager::AppUpdaterIsSucceed());
    }
    // A document in force whose store notice names `store`.
    void DocumentWithStore(const std::string& store, const std::string& package = "") {
        // Starts from a complete server document and replaces two URLs, then sends it through the
        // normal parser, so the other members stay as the server would deliver them.
        auto json = nlohmann::json::parse(UpdaterFileServer::Document("doc-1", "1.0.0"));
        json["update_info"]["url_store"] = store;
        json["update_info"]["url_package"] = package;
        AppVersionManager::MakeCurrentVantorConfig(
            std::make_shared<const VantorConfig>(VantorConfig::ReadFromJson(json.dump())));
    }
};

TEST_F(AppUpdaterManagerTest, CallsBeforeInitRaiseTheNotInitializedError) {
    ExpectNotInitialized();
    // Opening the store and reading the configuration do not depend on the service, so they must
    // work before Init.
    EXPECT_NO_THROW(AppUpdaterManager::OpenAppStore());
    EXPECT_EQ(AppUpdaterManager::AppUpdaterConfig().channel, kChannel);
}

TEST_F(AppUpdaterManagerTest, InitTwiceMakesOneServiceAndDisposeThenInitStartsClean) {
    ShipBuiltin("1.0.0", "d1", "b1");
    AppUpdaterManager::Init();
    AppUpdaterManager::Init();
    // One frame moves the state to Runing. The second Init must not have added another object,
    // hence the count of one.
    Step();
    EXPECT_EQ(UpdaterObjects(), 1);
    ASSERT_NE(AppUpdaterManager::Service(), nullptr);
    EXPECT_EQ(AppUpdaterManager::Service()->Owner().State, AppUpdaterState::Runing);
    // A few more frames let the flow create its downloader, so that the dispose below has
    // something to drop.
    StepFrames(3);
    EXPECT_NE(AppUpdaterContext::Current().VantorConfigDownloader, nullptr);

    AppUpdaterManager::AppUpdaterDisposeAppUpdaterService();
    // The object is counted after another frame, giving the engine time to take it out of its root
    // list.
    Step();
    EXPECT_EQ(UpdaterObjects(), 0);
    EXPECT_EQ(AppUpdaterContext::Current().VantorConfigDownloader, nullptr);
    EXPECT_EQ(AppUpdaterContext::Current().ErrorType, AppUpdaterErrorType::None);
    ExpectNotInitialized();

    AppUpdaterManager::Init();
    EXPECT_EQ(UpdaterObjects(), 1);
    // No frame has passed since this Init, so the new service is still Idle, while the first one
    // was checked after a step.
    EXPECT_EQ(AppUpdaterManager::Service()->Owner().State, AppUpdaterState::Idle);
    EXPECT_EQ(AppUpdaterContext::Current().StateName, "AppUpdaterGlobalState");
}

TEST_F(AppUpdaterManagerTest, MissingTemplateFailsInitWhichCanBeTriedAgain) {
    // Init needs this template, and when it is missing the error must leave no half-made service
    // behind.
    std::filesystem::remove(Engine().GetResources().Root() / "AppUpdater.json");
    EXPECT_THROW(AppUpdaterManager::Init(), tessaro::core::io::FileNotFoundError);
    ExpectNotInitialized();
}

TEST_F(AppUpdaterManagerTest, HintTakesOnlyZeroOrOne) {
    // Hints are accepted without a prior Init, and the refused value 2 must leave the flag as the
    // first call set it.
    AppUpdaterManager::AppUpdaterHint(AppUpdaterHintName::LOWER_LUA_NAME, AppUpdaterBool::TRUE);
    EXPECT_THROW(
        AppUpdaterManager::AppUpdaterHint(AppUpdaterHintName::LOWER_LUA_NAME, static_cast<AppUpdaterBool>(2)),
        std::invalid_argument);
    EXPECT_TRUE(AppUpdaterHints::Instance().LowerLuaName);
}

TEST_F(AppUpdaterManagerTest, StoreOpensOnlyHttpsAndMarketUrls) {
    struct Case {
        std::string store, package, opened;
    };
    // An empty last column means that nothing may be opened. The package URL is used when the
    // store URL is empty, but not when the store URL is refused: the javascript row opens nothing
    // although its package URL would be acceptable.
    const Case cases[] = {
        {"market://details?id=bingo", "https://get.example/app.apk", "market://details?id=bingo"},
        {"", "https://get.example/app.apk", "https://get.example/app.apk"},
        {"javascript:alert(1)", "https://get.example/app.apk", ""},
        {"http://plain.example", "", ""},
        {"file:///etc/passwd", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.store + " | " + c.package);
        DocumentWithStore(c.store, c.package);
        // The engine keeps its list of opened URLs across the rows, so a row is judged by how much
        // the list grew.
        const std::size_t before = Engine().GetApplication().OpenedUrls().size();
        AppUpdaterManager::OpenAppStore();
        const auto& opened = Engine().GetApplication().OpenedUrls();
        if (c.opened.empty()) {
            EXPECT_EQ(opened.size(), before);
        } else {
            ASSERT_EQ(opened.size(), before + 1);
            EXPECT_EQ(opened.back(), c.opened);
        }
    }
}

TEST_F(AppUpdaterManagerTest, VersionInfoNamesTheUpdaterAndTheEngine) {
    EXPECT_EQ(AppUpdaterVersion::GetVersionInfo(), "0.0.1-PreAlpha-headless-1.0");
}

}  // namespace
}  // namespace bingo
