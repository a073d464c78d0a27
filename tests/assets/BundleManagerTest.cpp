/*
 * Tests the asset bundle library from its static facade down to the requests, bundle items, size
 * texts and debug window. The fixture packs four small bundles and a table into a temporary data
 * directory, and most tests then call `Initialize`, which runs frames until the table has been
 * read or refused. From there they load and release by path and watch the use counts and the `AB`
 * handle of the items. The library keeps its state in statics, so these are reset around every
 * fixture test. Synchronous calls are checked at once, asynchronous ones after some frames.
 */
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <gtest/gtest.h>

#include "assets/bundle/ABConfigHandle.h"
#include "assets/bundle/ABMgr.h"
#include "assets/bundle/AbHelp.h"
#include "assets/bundle/AppBuilderExceptions.h"
#include "assets/bundle/AssetBundleManager.h"
#include "assets/bundle/AssetBundleManagerDebugView.h"
#include "assets/bundle/PrefabAsset.h"
#include "core/AssetsFileSystem.h"
#include "core/CoroutineMgr.h"
#include "platform/imgui/GuiLayer.h"
#include "platform/imgui/ScriptedPress.h"
#include "platform/packages/NullReferenceError.h"
#include "platform/packages/TextAsset.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/Bytes.h"
#include "tests/support/EngineFixture.h"
#include "tools/packer/BundleWriter.h"

namespace bingo {
namespace {

using tessaro::assetbundlemanager::runtime::AssetBundleManager;
using tessaro::assetbundlemanager::runtime::ResManifest;
using tessaro::assetbundlemanager::runtime::ResourceLoadInitError;
using Manager = AssetBundleManager;

// The entries cover different cases: a bundle with a dependency, one with an empty list, one
// without the field, and one whose dependency has no entry of its own.
constexpr const char* kTable = R"({"Tables":[
    {"Name":"ui/main","Dependencies":["common"]},
    {"Name":"common","Dependencies":[]},
    {"Name":"abscene/level1"},
    {"Name":"orphan","Dependencies":["not/in/table"]}]})";
constexpr const char* kPrefab = R"({"name":"Panel","rect":{"size":[10,10]}})";

std::string Text(const std::shared_ptr<void>& asset) {
    return asset ? static_cast<pkg::TextAsset*>(asset.get())->Text() : std::string("<none>");
}

class BundleManagerTest : public testing::EngineFixture {
protected:
    BundleManagerTest() {
        Reset();
        // The shipped bundles lie under this path with "!assets/" appended, as `ShippedBundle`
        // builds it, so this must be set before a bundle is loaded.
        Engine().GetApplication().dataPath = DataDir() / "app";
        WriteBundle("ui/main", {{"hello.txt", "hello from main"}, {"Panel.json", kPrefab}});
        WriteBundle("common", {{"shared.txt", "shared"}});
        WriteBundle("abscene/level1", {{"scene.txt", "level"}});
        WriteBundle("orphan", {{"o.txt", "orphan"}});
        WriteTable(kTable);
    }
    ~BundleManagerTest() override {
        TearDown();
        Reset();
    }
    static void Reset() {
        Manager::ResetForTesting();
        CoroutineMgr::ResetForTesting();
        AssetsFileSystem::ResetForTesting();
    }

    std::filesystem::path ShippedBundle(const std::string& name) {
        return DataDir() / ("app!assets/" + name + ".x");
    }
    void WriteBundle(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files) {
        std::vector<tools::BundleWriter::Entry> entries;
        entries.reserve(files.size());
        for (const auto& [file, content] : files) entries.emplace_back(file, testing::Bytes(content));
        const auto path = ShippedBundle(name);
        // Bundle names contain slashes: "ui/main" becomes "app!assets/ui/main.x", whose folder has
        // to exist before the file is written.
        std::filesystem::create_directories(path.parent_path());
        testing::WriteFileBytes(path, tools::BundleWriter::Write(entries));
    }
    // Writes the table that ships with the app. A copy in the writable root would take precedence
    // over it.
    void WriteTable(std::string_view json) {
        const auto path = Engine().GetApplication().streamingAssetsPath / "file_list.x";
        std::filesystem::create_directories(path.parent_path());
        testing::WriteFileBytes(path, testing::Bytes(json));
    }
    // Initialises the facade and runs frames until it answered; the answers as texts.
    std::vector<std::string> Initialize() {
        answers_.clear();
        Manager::Initialize([this] { answers_.push_back("completed"); },
                            [this](ResourceLoadInitError error) {
                                answers_.push_back("error " + std::to_string(static_cast<int>(error)));
                            });
        // Waits for at most 40 steps of 0.1, that is about 4 seconds of engine time, which leaves
        // room for a failing start-up to try again before it reports.
        for (int frame = 0; frame < 40 && answers_.empty(); ++frame) Step(0.1);
        // The extra frames give a wrong second answer the chance to show up in the returned list.
        StepFrames(3);
        return answers_;
    }
    std::vector<std::string> answers_;  // kept: the start-up may answer again after a retry
    // Dereferences the lookup, so it needs a table that has been read and a name that is in it.
    ABItem& Item(const std::string& name) { return *ABMgrHandle::GetItem(name); }
    std::size_t ManagerObjects() {
        std::size_t count = 0;
        // The comparison adds 1 for each root object of that name.
        for (const auto* object : Engine().RootObjects()) count += object->Name() == "AssetBundleManager";
        return count;
    }
};

// Follows the facade through its states: before the start, with two starts at once, and after
// success.
TEST_F(BundleManagerTest, StartsUpOnceAndGuardsEveryOperationBeforeThat) {
    // Caught by hand instead of with `EXPECT_THROW`, because the message, which names the refused
    // operation, is checked too.
    try {
        Manager::Load("ui/main/hello.txt");
        FAIL() << "no error before Initialize";
    } catch (const pkg::NullReferenceError& error) {
        EXPECT_STREQ(error.what(),
                     "Your want to use \"AssetBuildManager\" that not initialized ! Call method :  "
                     "\"Load(string path)\" .");
    }
    EXPECT_THROW(Manager::Release(std::string_view("x")), pkg::NullReferenceError);
    // The static operations answer nothing before the table exists.
    EXPECT_EQ(ABMgrHandle::LoadAB("ui/main/hello.txt"), nullptr);
    EXPECT_FALSE(ABMgrHandle::ABExist("ui/main/hello.txt"));
    EXPECT_EQ(ABMgrHandle::GetItem("ui/main"), nullptr);

    // A second Initialize while the first is pending joins it.
    std::vector<std::string> answers;
    Manager::Initialize([&answers] { answers.push_back("first"); }, nullptr);
    Manager::Initialize([&answers] { answers.push_back("second"); }, nullptr);
    StepFrames(10);
    // Both callers hear of the one start-up, in the order in which they asked.
    EXPECT_EQ(answers, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(Manager::IsInitialize());
    EXPECT_EQ(ManagerObjects(), 1u);
    // After success it does nothing.
    Manager::Initialize([&answers] { answers.push_back("third"); }, nullptr);
    StepFrames(10);
    // The third callback is dropped, not called at once, so a caller that must know the state has
    // to ask `IsInitialize`.
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_EQ(Text(Manager::Load("ui/main/hello.txt")), "hello from main");
}

TEST_F(BundleManagerTest, ABadTableReportsItsFailureAndCanBeReadAgain) {
    // The four tables fail for different reasons: broken JSON, bytes that are not UTF-8, a name
    // that climbs out of the folder, and a dependency list that is a plain string.
    for (const std::string table : {"{not json", "\xff\xfe", R"({"Tables":[{"Name":"../escape"}]})",
                                    R"({"Tables":[{"Name":"a","Dependencies":"b"}]})"}) {
        SCOPED_TRACE(table);
        // Every round needs fresh statics and a fresh engine, otherwise it would meet the manager
        // of the round before. The data path is set again after each restart.
        Reset();
        RestartEngine();
        Engine().GetApplication().dataPath = DataDir() / "app";
        WriteTable(table);
        EXPECT_EQ(Initialize(), std::vector<std::string>{"error 0"});
        EXPECT_FALSE(Manager::IsInitialize());
    }
    // A table that does not exist is reported with the same error as one that cannot be read.
    std::filesystem::remove(Engine().GetApplication().streamingAssetsPath / "file_list.x");
    Reset();
    RestartEngine();
    Engine().GetApplication().dataPath = DataDir() / "app";
    EXPECT_EQ(Initialize(), std::vector<std::string>{"error 0"});

    // A table in the writable root wins; LoadAbConfig reads again.
    const auto written = AssetsFileSystem::GetWritePath("file_list.x", false, std::nullopt).value();
    testing::WriteFileBytes(written, testing::Bytes(kTable));
    // The manager object survives the failed start, so the reading can be repeated on it without
    // another call of `Initialize`.
    ABMgrHandle::Instance()->LoadAbConfig();
    StepFrames(3);
    EXPECT_TRUE(Manager::IsInitialize());
}

TEST_F(BundleManagerTest, APathResolvesToItsBundleOrItsLongestPrefixWithoutRegardToCase) {
    // The table is used directly here: resolving a path needs neither a running manager nor a
    // loaded bundle.
    ABConfigHandle table(ResManifest::FromJson(kTable));
    ABRequest* request = table.GetRequest("UI/Main/Panel.json", false);
    ASSERT_NE(request, nullptr);
    // No bundle is called "ui/main/panel.json", so the longest prefix that is one, "ui/main", is
    // taken and the rest becomes the asset path.
    EXPECT_EQ(request->ABHandle, table.GetItem("ui/main"));
    // The request keeps the spelling of its first caller, although the lookup ignores case.
    EXPECT_EQ(request->Path, "UI/Main/Panel.json");
    EXPECT_EQ(request->AssetPath, "Panel.json");
    // Another spelling of the same path gets the cached request, not a second one; otherwise the
    // uses of one asset would be spread over two counts.
    EXPECT_EQ(table.GetRequest("ui/main/panel.json", false), request);
    EXPECT_EQ(table.GetRequest("common", false)->ABHandle, table.GetItem("common"));
    EXPECT_EQ(table.GetRequest("nothing", false), nullptr);
    // Neither "ui/other" nor "ui" is in the table, so a shared first folder is not enough.
    EXPECT_EQ(table.GetRequest("ui/other/x.txt", false), nullptr);
    EXPECT_TRUE(table.RequestExist("UI/MAIN/PANEL.JSON"));
}

// Each load adds a use to the bundle and to its dependency, and each release takes one from both.
TEST_F(BundleManagerTest, LoadsCountUsesOnBundleAndDependencyAndTheLastReleaseUnloadsBoth) {
    ASSERT_EQ(Initialize(), std::vector<std::string>{"completed"});
    EXPECT_EQ(Text(Manager::Load("ui/main/hello.txt")), "hello from main");
    EXPECT_EQ(Text(Manager::Load("ui/main/hello.txt")), "hello from main");
    EXPECT_EQ(Item("ui/main").UseCount, 2);
    EXPECT_EQ(Item("common").UseCount, 2);

    // Two loads are outstanding, so this release leaves one use on each bundle and both stay
    // loaded; the next one brings them to 0 and unloads them.
    Manager::Release("ui/main/hello.txt");
    EXPECT_TRUE(Item("ui/main").AB);
    EXPECT_TRUE(Item("common").AB);
    Manager::Release("ui/main/hello.txt");
    EXPECT_FALSE(Item("ui/main").AB);
    EXPECT_FALSE(Item("common").AB);
    // More releases than loads change nothing and never go below 0.
    Manager::Release("ui/main/hello.txt");
    Manager::Release("never/loaded.txt");
    EXPECT_EQ(Item("ui/main").UseCount, 0);
    EXPECT_EQ(Item("common").UseCount, 0);
    // A dependency missing from the table counts as loaded.
    EXPECT_EQ(Text(Manager::Load("orphan/o.txt")), "orphan");
    // The bundle is found but has no such asset, which gives a null pointer and not an error.
    EXPECT_EQ(Manager::Load("ui/main/missing.txt"), nullptr);
}

// The results differ in type: a text, a prefab and a path without a bundle.
TEST_F(BundleManagerTest, AsyncLoadsReportOnLaterFramesEachWithItsOwnCallback) {
    ASSERT_EQ(Initialize(), std::vector<std::string>{"completed"});
    std::vector<std::string> got;
    Manager::LoadAsync("ui/main/hello.txt",
                       [&got](const std::shared_ptr<void>& asset) { got.push_back(Text(asset)); });
    Manager::LoadAsync(
        "ui/main/Panel.json", pkg::AssetType::Of<PrefabAsset>(), [&got](const std::shared_ptr<void>& asset) {
            got.push_back(asset ? static_cast<PrefabAsset*>(asset.get())->Prefab().RootName() : "<none>");
        });
    Manager::LoadAsync("no/bundle.txt",
                       [&got](const std::shared_ptr<void>& asset) { got.push_back(Text(asset)); });
    // The third call is answered before it returns and therefore comes first in `got`, ahead of
    // the two that were requested earlier.
    EXPECT_EQ(got, std::vector<std::string>{"<none>"});  // no bundle: at once
    // The bundle is still loading: a synchronous load gets nothing.
    EXPECT_EQ(Manager::Load("ui/main/hello.txt"), nullptr);
    StepFrames(5);
    // The two waiting loads report in the order in which they were requested.
    EXPECT_EQ(got, (std::vector<std::string>{"<none>", "hello from main", "Panel"}));
}

TEST_F(BundleManagerTest, ACallbackThatThrowsIsLoggedAndTheOthersStillRun) {
    ASSERT_EQ(Initialize(), std::vector<std::string>{"completed"});
    std::vector<std::string> got;
    // This receiver is registered first, so if its exception escaped the dispatch, the one after
    // it would never be called.
    Manager::LoadAsync("ui/main/hello.txt",
                       [](const std::shared_ptr<void>&) { throw std::runtime_error("receiver broke"); });
    Manager::LoadAsync("ui/main/hello.txt",
                       [&got](const std::shared_ptr<void>& asset) { got.push_back(Text(asset)); });
    StepFrames(5);
    EXPECT_EQ(got, std::vector<std::string>{"hello from main"});
}

// Works on the item itself, since a release has to arrive between the start of a load and the next
// frame.
TEST_F(BundleManagerTest, ABundleReleasedWhileItLoadsIsUnloadedWhenItArrives) {
    ASSERT_EQ(Initialize(), std::vector<std::string>{"completed"});
    ABItem& item = Item("common");
    bool called = false;
    item.LoadItem([&called](ABItem&, bool) { called = true; }, true, true);
    EXPECT_TRUE(item.IsLoadingAsync());
    // No frame has run yet, so there is no bundle to unload. The item has to remember the release
    // and discard the bundle when the load finishes, without calling the receiver.
    item.Delete(true);
    StepFrames(3);
    EXPECT_FALSE(item.IsLoadingAsync());
    EXPECT_FALSE(item.AB);
    EXPECT_FALSE(called);
}

TEST_F(BundleManagerTest, ABundleThatCannotBeReadFailsItsLoadsAndCanBeTriedAgain) {
    ASSERT_EQ(Initialize(), std::vector<std::string>{"completed"});
    const auto shipped = ShippedBundle("common");
    // Moving the file away keeps its table entry, so the path still resolves and the failure comes
    // from reading the bundle.
    std::filesystem::rename(shipped, shipped.string() + ".away");
    EXPECT_EQ(Manager::Load("common/shared.txt"), nullptr);
    // Starts as true so that the false expected below proves that the callback ran.
    bool reported = true;
    Manager::LoadBundleOnlyAsync("common/shared.txt", [&reported](bool ok) { reported = ok; });
    StepFrames(3);
    EXPECT_FALSE(reported);
    EXPECT_FALSE(Item("common").AB);

    std::filesystem::rename(shipped.string() + ".away", shipped);
    // The earlier failures are not remembered: once the file is back, the same path loads.
    EXPECT_EQ(Text(Manager::Load("common/shared.txt")), "shared");
    // A copy under the writable root wins over the shipped one.
    const auto written = AssetsFileSystem::GetWritePath("orphan", false, ".x").value();
    // The content of "common" is placed under the name "orphan". Finding "shared.txt" and missing
    // "o.txt" then shows which of the two files was opened.
    std::filesystem::copy_file(ShippedBundle("common"), written);
    EXPECT_EQ(Manager::Load("orphan/o.txt"), nullptr);
    EXPECT_EQ(Text(Manager::Load("orphan/shared.txt")), "shared");
}

// Every instance counts as a use of its bundle, whichever overload made it.
TEST_F(BundleManagerTest, InstancesHoldTheirBundleUntilTheLastIsReleased) {
    ASSERT_EQ(Initialize(), std::vector<std::string>{"completed"});
    // The position given here ends up in the anchored position of the instance; the overload used
    // next takes none and leaves it at 0.
    engine::GameObject* placed = Manager::LoadAndInit("ui/main/Panel.json", {5, 7, 0}, {}, false);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->Name(), "Panel(Clone)");
    EXPECT_FLOAT_EQ(placed->GetComponent<engine::ui::RectTransform>()->anchoredPosition.x, 5.0F);
    engine::GameObject* kept = nullptr;
    Manager::LoadAndInit(
        "ui/main/Panel.json", [&kept](engine::GameObject* object) { kept = object; }, true);
    // There was no frame in between: the callback has run by the time the call returns.
    ASSERT_NE(kept, nullptr);
    EXPECT_FLOAT_EQ(kept->GetComponent<engine::ui::RectTransform>()->anchoredPosition.x, 0.0F);

    // One of the two instances is still alive after this, so the bundle must stay loaded; the
    // second release lets it go. Each check comes after a frame.
    Manager::Release(*placed);
    Step();
    EXPECT_TRUE(Item("ui/main").AB);
    Manager::Release(*kept);
    Step();
    EXPECT_FALSE(Item("ui/main").AB);
    // The count is static and covers the instances of all requests, which is why it must be back
    // at 0 here.
    EXPECT_EQ(ABRequest::ObjectCount(), 0u);

    // A text is no template: nothing to instantiate, the callback hears none.
    bool called = false;
    Manager::LoadAndInit(
        "ui/main/hello.txt",
        [&called](engine::GameObject* object) {
            // The flag proves that the callback was called at all, since an expectation inside a
            // callback that never runs cannot fail.
            called = true;
            EXPECT_EQ(object, nullptr);
        },
        false);
    EXPECT_TRUE(called);
    EXPECT_EQ(ABRequest::ObjectCount(), 0u);

    engine::GameObject* later = nullptr;
    Manager::LoadAndInitAsync(
        "ui/main/Panel.json", [&later](engine::GameObject* object) { later = object; }, false);
    StepFrames(5);
    EXPECT_NE(later, nullptr);
}

// The scene name leads to its bundle under "abscene/" without regard to case: both "Level1" and
// "LEVEL1" find "abscene/level1".
TEST_F(BundleManagerTest, ScenesLoadTheirBundleAndTheScene) {
    ASSERT_EQ(Initialize(), std::vector<std::string>{"completed"});
    Manager::LoadScene("Level1", LoadSceneMode::Single);
    // The bundle is loaded within the call, but the scene becomes current in the next frame.
    EXPECT_TRUE(Item("abscene/level1").AB);
    Step();
    EXPECT_EQ(Engine().SceneName(), "Level1");
    Manager::UnLoadScene("Level1");
    // Unloading the scene gives its bundle back at once, without a frame in between.
    EXPECT_FALSE(Item("abscene/level1").AB);

    const auto operation = Manager::LoadSceneAsync("LEVEL1", LoadSceneMode::Additive);
    // The operation is not finished when it is returned; the frame that follows completes it.
    EXPECT_FALSE(operation->IsDone());
    Step();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_TRUE(Item("abscene/level1").AB);
    EXPECT_EQ(Manager::Load("abscene/level1"), nullptr);  // a scene is no asset
}

TEST_F(BundleManagerTest, SizeAndCountTexts) {
    // A unit is left when its limit is exceeded, not when it is reached: 1024 is still printed in
    // bytes, while 1025 / 1024 = 1.001 is printed as "1.00KB".
    const std::vector<std::pair<double, std::string>> sizes{
        {0, "0.00B"}, {1024, "1024.00B"}, {1025, "1.00KB"}, {3.5 * 1024 * 1024, "3.50MB"}};
    for (const auto& [size, text] : sizes) EXPECT_EQ(AbHelp::GetSizeStr(size), text) << size;
    // The same strict limits apply here, but in steps of 1000 and then 10000: 10000 is still
    // 10.00K, and 25000 / 10000 gives 2.50W.
    const std::vector<std::pair<double, std::string>> counts{
        {1000, "1000.00"}, {1001, "1.00K"}, {10000, "10.00K"}, {25000, "2.50W"}};
    for (const auto& [count, text] : counts) EXPECT_EQ(AbHelp::GetTriStr(count), text) << count;
    // A path that climbs out of the writable root gets no result, so a caller has to check the
    // optional before using it.
    EXPECT_FALSE(AbHelp::GetWritePath("../outside", false, std::nullopt));
    EXPECT_EQ(AbHelp::GetWritePath("a/b", false, ".x"), AbHelp::PersistentDataPath() + "/Assets/a/b.x");
}

TEST_F(BundleManagerTest, LoadWithADefaultPathTellsWhetherThePathExistedAndFallsBackToTheDefault) {
    ASSERT_EQ(Initialize(), std::vector<std::string>{"completed"});
    // `exist` tells whether the path itself resolved to a bundle. It stays false when the default
    // was loaded in its place.
    struct Case {
        const char* path;
        const char* defaultPath;
        bool exist;
        const char* requestPath;  // "" for no request
        const char* text;
    };
    // In the second row the bundle is there but the asset is not: `exist` is true, the request is
    // the original one and the default is not tried.
    const Case cases[] = {
        {"ui/main/hello.txt", "orphan/o.txt", true, "ui/main/hello.txt", "hello from main"},
        {"ui/main/missing.txt", "orphan/o.txt", true, "ui/main/missing.txt", "<none>"},
        {"no/bundle.txt", "orphan/o.txt", false, "orphan/o.txt", "orphan"},
        {"no/bundle.txt", "", false, "", "<none>"},
        {"no/bundle.txt", "no/default.txt", false, "", "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " / " + c.defaultPath);
        const auto found = ABMgrHandle::Load<pkg::TextAsset>(c.path, c.defaultPath);
        EXPECT_EQ(found.exist, c.exist);
        EXPECT_EQ(found.request != nullptr ? found.request->Path : "", c.requestPath);
        EXPECT_EQ(found.asset ? found.asset->Text() : "<none>", c.text);
    }
    // The default is loaded only where the path has no bundle.
    EXPECT_EQ(Item("orphan").UseCount, 1);
    // The first two rows took one use each, also the one whose asset is missing, so a caller has
    // to release after a load that found no asset.
    EXPECT_EQ(Item("ui/main").UseCount, 2);
}

TEST_F(BundleManagerTest, ASceneRequestOutsideTheCacheIsDoneAndHoldsNoBundle) {
    ASSERT_EQ(Initialize(), std::vector<std::string>{"completed"});
    // Taken before the request is made, to show afterwards that it never entered the cache.
    const std::size_t cached = ABMgrHandle::ABConfigOperate()->Requests().size();
    // The caller owns this request, unlike the cached ones, which are handed out as plain pointers
    // and belong to the table.
    const std::unique_ptr<ABRequest> request = ABMgrHandle::getABRequest("Level1");
    EXPECT_EQ(request->Path, "");
    EXPECT_EQ(request->AssetPath, "Level1");
    EXPECT_TRUE(request->IsDone);
    EXPECT_EQ(request->ABHandle, nullptr);
    // Each call makes a new object; the cached lookup would return the same one for the same path.
    EXPECT_NE(ABMgrHandle::getABRequest("Level1"), request);
    EXPECT_EQ(ABMgrHandle::ABConfigOperate()->Requests().size(), cached);
    // With no bundle behind it there is nothing to load and nothing to release.
    EXPECT_EQ(request->MainAsset(), nullptr);
    request->Delete();
    // The release has no bundle to act on, and the count stays at 0 instead of going negative.
    EXPECT_EQ(request->UseCount, 0);
}

TEST_F(BundleManagerTest, ARequestInstantiatesItsTemplateForACallbackWhateverTheAsyncFlag) {
    ASSERT_EQ(Initialize(), std::vector<std::string>{"completed"});
    std::vector<engine::GameObject*> made;
    // Keeps null results as well, so that the number of entries equals the number of callbacks.
    const auto keep = [&made](engine::GameObject* object) { made.push_back(object); };
    ABRequest* panel = ABMgrHandle::LoadAB("ui/main/Panel.json");
    ASSERT_NE(panel, nullptr);
    panel->LoadABObject(keep, {3, 4, 0}, {}, false, false);
    // No frame runs before the checks below, so both calls must have made their instance and
    // called back before returning. This one also ignores the position it is given, which is why
    // its x is expected to be 0.
    panel->LoadABObject(keep, {3, 4, 0}, {}, true, true);
    ASSERT_EQ(made.size(), 2u);
    ASSERT_NE(made[0], nullptr);
    ASSERT_NE(made[1], nullptr);
    EXPECT_FLOAT_EQ(made[0]->GetComponent<engine::ui::RectTransform>()->anchoredPosition.x, 3.0F);
    EXPECT_FLOAT_EQ(made[1]->GetComponent<engine::ui::RectTransform>()->anchoredPosition.x, 0.0F);
    EXPECT_EQ(ABRequest::ObjectCount(), 2u);

    // A text is no template, and a request whose bundle is not loaded has nothing: the callback hears
    // none and nothing is recorded.
    made.clear();
    ABMgrHandle::LoadAB("ui/main/hello.txt")->LoadABObject(keep, {}, {}, false, false);
    ABRequest* unloaded = ABMgrHandle::ABConfigOperate()->GetRequest("common/shared.txt", false);
    unloaded->LoadABObject(keep, {}, {}, false, true);
    // Two entries, both null: each failed call reported exactly once.
    EXPECT_EQ(made, (std::vector<engine::GameObject*>{nullptr, nullptr}));
    EXPECT_EQ(ABRequest::ObjectCount(), 2u);
    panel->LoadABObject(nullptr, {}, {}, false, false);  // no callback: the instance is still made
    // The two instances made at the start are still counted, and the one made without a callback
    // is the third.
    EXPECT_EQ(ABRequest::ObjectCount(), 3u);
}

TEST_F(BundleManagerTest, AsyncAssetLoadsAndDependencyChecksLeaveTheCacheAndTheItemAsTheyAre) {
    ASSERT_EQ(Initialize(), std::vector<std::string>{"completed"});
    ABItem& main = Item("ui/main");
    // Starts the load without a receiver. The state is read before any frame runs, so the bundle
    // and its dependency are still on their way.
    main.LoadItem(nullptr, true, true);
    const auto state = main.loadDependenciesState;
    // An extra check in the middle of a load must neither change the state nor add a use: the
    // count of 1 comes from `LoadItem` above.
    main.CheckDependencies();
    EXPECT_EQ(main.loadDependenciesState, state);
    EXPECT_EQ(main.UseCount, 1);
    EXPECT_EQ(main.dependenciesCount(), 0);
    StepFrames(3);
    EXPECT_TRUE(main.AB);

    ABRequest* request = ABMgrHandle::LoadAB("ui/main/hello.txt");
    // The request for this path is already cached, so loading its asset may not add another entry,
    // whatever `addCache` says.
    const std::size_t cached = ABMgrHandle::ABConfigOperate()->Requests().size();
    std::vector<std::string> got;
    for (const bool addCache : {true, false})
        request->LoadAsync([&got](const std::shared_ptr<void>& asset) { got.push_back(Text(asset)); },
                           nullptr, addCache);
    StepFrames(2);
    EXPECT_EQ(got, (std::vector<std::string>{"hello from main", "hello from main"}));
    EXPECT_EQ(ABMgrHandle::ABConfigOperate()->Requests().size(), cached);
}

TEST_F(BundleManagerTest, TheManagerUnderItsOlderNameStartsUpAndIgnoresTheQuit) {
    // The component is added by hand to an object with the name that the facade's manager has, and
    // `Instance` must take it instead of making another one.
    auto& manager = Engine().CreateObject("AssetBundleManager").AddComponent<ABMgr>();
    EXPECT_EQ(ABMgrHandle::Instance(), &manager);
    bool completed = false;
    manager.Init([&completed] { completed = true; }, nullptr);
    // The fixture's `Initialize` goes through the facade, so this start on the component itself
    // needs its own loop, with the same limit.
    for (int frame = 0; frame < 40 && !completed; ++frame) Step(0.1);
    ASSERT_TRUE(completed);
    // Quitting must not tear the manager down: the state, the table and loads that follow it all
    // keep working.
    Engine().Quit();
    EXPECT_EQ(manager.InitState(), ABMgrHandle::InitialState::Initialized);
    EXPECT_NE(ABMgrHandle::ABConfigOperate(), nullptr);
    EXPECT_EQ(Text(ABMgrHandle::Load("common/shared.txt")), "shared");
}

TEST_F(BundleManagerTest, AnObjectsSizeIsItsWireLengthAndAMessageThatCannotBeWrittenThrows) {
    namespace pb = google::protobuf;
    // A message type with a required field: unset, the message cannot be serialised.
    pb::FileDescriptorProto file;
    file.set_name("size_probe.proto");
    file.set_syntax("proto2");
    // The type is assembled at run time because proto3 has no required fields and a message can
    // fail to serialise here just by leaving such a field unset.
    pb::DescriptorProto& type = *file.add_message_type();
    type.set_name("Probe");
    pb::FieldDescriptorProto& id = *type.add_field();
    id.set_name("id");
    id.set_number(1);
    id.set_label(pb::FieldDescriptorProto::LABEL_REQUIRED);
    id.set_type(pb::FieldDescriptorProto::TYPE_INT32);
    pb::DescriptorPool pool;
    // The descriptor belongs to the pool and the prototype to the factory. Both are declared
    // before `probe`, so they are destroyed after it, as its use of them requires.
    const pb::Descriptor* descriptor = pool.BuildFile(file)->message_type(0);
    pb::DynamicMessageFactory factory(&pool);
    const std::unique_ptr<pb::Message> probe(factory.GetPrototype(descriptor)->New());

    try {
        AbHelp::GetObjectSize(*probe);
        FAIL() << "no error for a missing required field";
    } catch (const std::runtime_error& error) {
        // The text names the message type and the field that is missing, which is what makes the
        // error traceable.
        EXPECT_STREQ(error.what(), "Cannot serialise Probe: id");
    }
    // A varint byte carries 7 bits, so it holds values up to 127; 300 needs two of them. With the
    // tag of field 1 that makes 3 bytes.
    probe->GetReflection()->SetInt32(probe.get(), descriptor->FindFieldByName("id"), 300);
    EXPECT_EQ(AbHelp::GetObjectSize(*probe), 3u);  // one tag byte, two varint bytes
    EXPECT_EQ(AbHelp::GetObjectSize(*probe), probe->SerializeAsString().size());
}

TEST(BundleLibraryExceptionsTest, TheVersionErrorsKeepTheirMessagesUnderTheLibrarysNames) {
    namespace exceptions = tessaro::appbuilder::runtime::exceptions;
    // Each exception is built in place and its text copied into a string, since the pointer from
    // `what` ends with the exception.
    const std::vector<std::pair<std::string, std::string>> cases{
        {exceptions::InvalidVersionStringException().what(), "Invalid version null number !"},
        {exceptions::InvalidVersionStringException("1.x").what(), "Invalid version number : 1.x !"},
        {exceptions::InvalidOperationForVersionException("Compare").what(),
         "Invalid method call ! method name : Compare!"},
        {exceptions::InvalidVersionNumGetOperationException("Major").what(),
         "Get versoin property failure , property name : Major!"},
    };
    for (const auto& [message, expected] : cases) EXPECT_EQ(message, expected);

    // A handler of the library's errors leaves the updater's to its own handler.
    auto libraryHandlerTakes = [](auto&& raise) {
        // True means that the library's own type was caught. The second handler swallows other
        // exceptions, so a foreign error comes out as false and does not end the test.
        try {
            raise();
        } catch (const exceptions::InvalidVersionStringException&) {
            return true;
        } catch (const std::exception&) {
        }
        return false;
    };
    EXPECT_TRUE(libraryHandlerTakes([] { throw exceptions::InvalidVersionStringException("1.x"); }));
    // The class of the same name in `bingo` is a separate type and not derived from the library's,
    // so a handler for one does not catch the other.
    EXPECT_FALSE(libraryHandlerTakes([] { throw bingo::InvalidVersionStringException("1.x"); }));
}

// The debug window draws once initialised, from the table it was given.
TEST_F(BundleManagerTest, TheDebugWindowListsBundlesAndRequestsAndItsButtonsCallTheFacade) {
    using tessaro::assetbundlemanager::runtime::diagnostics::AssetBundleManagerDebugView;
    auto& layer = Engine().Service<engine::gui::GuiLayer>();
    auto& view = Engine().CreateObject("debug").AddComponent<AssetBundleManagerDebugView>();
    // Frames run with the component in place but without `Init`, so the missing window is due to
    // that and not to a lack of drawing.
    StepFrames(2);
    EXPECT_EQ(layer.FindWindow(AssetBundleManagerDebugView::kTitle), nullptr);  // not before Init

    ASSERT_EQ(Initialize(), std::vector<std::string>{"completed"});
    view.Init(ABMgrHandle::ABConfigOperate());
    // If this call counted, the window would lose its table and the bundle count checked below
    // would be gone.
    view.Init(nullptr);  // only the first call counts
    EXPECT_FLOAT_EQ(view.WindowRect().width, 0.8F * static_cast<float>(Engine().GetScreen().width));
    Step();
    // The window is looked up anew for each check, so that the checks see the state of the latest
    // frame and hold no pointer across frames.
    const auto window = [&] { return layer.FindWindow(AssetBundleManagerDebugView::kTitle); };
    const auto press = [&](const std::string& label) {
        // A failed assertion leaves just this lambda: the failure is recorded and the test goes on
        // with its next step.
        ASSERT_TRUE(layer.PressButton(AssetBundleManagerDebugView::kTitle, label)) << label;
        // A press is spread over several passes of the window code; the additional frame lets the
        // window be drawn with the result.
        StepFrames(engine::gui::ScriptedPress::kPasses + 1);
    };
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->HasLabel("Resource Mode : Vessa resource "));
    // The number is that of the table's entries, not of loaded bundles, as nothing has been loaded
    // yet.
    EXPECT_TRUE(window()->HasLabel("Total ab count : 4"));
    EXPECT_TRUE(window()->HasLabel("Pleause select a ab item"));
    EXPECT_NE(window()->FindButton("Load TanksExample Single"), nullptr);
    EXPECT_NE(window()->FindButton("Async Load testscene Additive"), nullptr);

    press("ui/main");
    EXPECT_TRUE(window()->HasLabel("Refer count : 0"));
    // The selected bundle's dependencies are listed with it, and "common" is the one that
    // "ui/main" names.
    EXPECT_TRUE(window()->HasLabel("common"));
    press("Load");
    EXPECT_TRUE(window()->HasLabel("Refer count : 1"));
    EXPECT_TRUE(Item("ui/main").AB);

    press("ABRequestInfo");
    EXPECT_TRUE(window()->HasLabel("Pleause select a request item"));
    // The button text joins the state of the request and its path without a blank, so "Done" and
    // "ui/main" become one word. The request itself stems from the load pressed above.
    press("Doneui/main");
    EXPECT_TRUE(window()->HasLabel("Path : ui/main"));
    EXPECT_TRUE(window()->HasLabel("UserCount : 1"));
    EXPECT_TRUE(window()->HasLabel("IsDone : True"));
    EXPECT_TRUE(window()->HasLabel("IsScene : False"));

    press("ABInfo");
    press("abscene/level1");
    press("Load Scene");
    EXPECT_TRUE(Item("abscene/level1").AB);
    // The scene name is taken from the bundle's path, hence the lower-case spelling.
    EXPECT_EQ(Engine().SceneName(), "level1");
    EXPECT_EQ(AssetBundleManagerDebugView::GetSceneName("abscene/level1"), "level1");
    // A name without a slash has no folder to cut off and comes back whole.
    EXPECT_EQ(AssetBundleManagerDebugView::GetSceneName("plain"), "plain");
}

TEST_F(BundleManagerTest, TheDebugWindowWithoutATableShowsOnlyTheSummaryHead) {
    using tessaro::assetbundlemanager::runtime::diagnostics::AssetBundleManagerDebugView;
    auto& layer = Engine().Service<engine::gui::GuiLayer>();
    // A null table is accepted and still counts as initialised, so the window is drawn.
    Engine().CreateObject("debug").AddComponent<AssetBundleManagerDebugView>().Init(nullptr);
    Step();
    const auto* window = layer.FindWindow(AssetBundleManagerDebugView::kTitle);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->labels.front(), "Resource Mode : Vessa resource ");
    // Without a table the count line is left out altogether instead of showing a 0, which would
    // look like an empty table.
    EXPECT_FALSE(window->HasLabel("Total ab count : 0"));
    EXPECT_TRUE(window->HasLabel("Pleause select a ab item"));
}

}  // namespace
}  // namespace bingo
