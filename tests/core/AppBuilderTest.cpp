/*
 * Checks two separate units: the nodes that describe a build pipeline, and the application
 * settings read from a builtin asset. In the first half a list of type names and an index pass
 * through action and filter nodes to a result node, with an empty optional standing for a missing
 * selection. In the second half the settings are a static instance that is loaded on request, so
 * the fixture resets it around each test.
 */
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/appbuilder/AppBuildProcessConfig.h"
#include "core/appbuilder/ConfigResultDisplayNode.h"
#include "core/appbuilder/MultiBuildFilterNode.h"
#include "core/appbuilder/NamespaceNode.h"
#include "core/appbuilder/NamespaceTypesNode.h"
#include "core/appbuilder/NormalBuildActionNode.h"
#include "core/appsetting/AppSetting.h"
#include "platform/engine/Engine.h"
#include "tests/support/TempDir.h"

namespace tessaro::appbuilder::runtime::buildpipelineconfgenerator {
namespace {

// Two names make 0 and 1 the valid indices and 2 the first one past the end.
NamespaceTypesOutput Types() { return {{"Build.CopyFilter", "Build.PackFilter"}}; }

TEST(AppBuilderTest, RecordsStartEmpty) {
    const configuration::AppBuildProcessConfig config;
    EXPECT_TRUE(config.Filters.empty());
    const configuration::AppBuildFilterInfo filter;
    EXPECT_FALSE(filter.Action.IsActionQueue);
    EXPECT_TRUE(filter.Action.TypeFullName.empty());
    EXPECT_TRUE(filter.Action.Childs.empty());
}

// Only the first field of a namespace node reaches its value. A types node made without arguments
// is of the Action kind.
TEST(AppBuilderTest, SimpleNodesHandOnTheirFields) {
    NamespaceNode ns{"Build", "ignored"};
    EXPECT_EQ(ns.GetValue(), "Build");
    NamespaceTypesNode typesNode{BuildNodeType::Filter, Types()};
    EXPECT_EQ(typesNode.GetValue().typeNames, Types().typeNames);
    EXPECT_EQ(NamespaceTypesNode{}.nodeType, BuildNodeType::Action);
}

TEST(AppBuilderTest, ActionNodePicksTheTypeAtItsIndex) {
    const NamespaceTypesOutput types = Types();
    struct Case {
        const NamespaceTypesOutput* input;
        std::int32_t index;
        std::optional<std::string> value;
    };
    // Indices beyond either end and a null list, meaning no connected input, all give an empty
    // optional instead of an exception.
    const std::vector<Case> cases = {
        {&types, 1, "Build.PackFilter"}, {&types, 0, "Build.CopyFilter"}, {&types, 2, std::nullopt},
        {&types, -1, std::nullopt},      {nullptr, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        NormalBuildActionNode node;
        node.actionIdx = c.index;
        EXPECT_EQ(node.GetValue(c.input), c.value);
        // The node also keeps its last result, including an empty one.
        EXPECT_EQ(node.actionFullName, c.value);
    }
}

// The filter holds one action that is a queue. The queue has no type name of its own; its children
// carry the action names in the order given.
TEST(AppBuilderTest, FilterNodeDescribesAFilterRunningItsActionsInOrder) {
    const NamespaceTypesOutput types = Types();
    MultiBuildFilterNode node;
    node.filterIdx = 1;
    const auto output = node.GetValue(&types, {"Build.Zip", "Build.Sign"});
    ASSERT_TRUE(output.has_value());
    EXPECT_EQ(output->info.TypeFullName, "Build.PackFilter");
    EXPECT_TRUE(output->info.Action.IsActionQueue);
    EXPECT_TRUE(output->info.Action.TypeFullName.empty());
    ASSERT_EQ(output->info.Action.Childs.size(), 2u);
    EXPECT_EQ(output->info.Action.Childs[0].TypeFullName, "Build.Zip");
    EXPECT_EQ(output->info.Action.Childs[1].TypeFullName, "Build.Sign");
    ASSERT_TRUE(node.json.has_value());
    // The node keeps a copy of its output in json.
    EXPECT_EQ(node.json->info.TypeFullName, "Build.PackFilter");

    // An index out of range and a null list both leave the whole output empty, whatever actions
    // are passed.
    node.filterIdx = 5;
    EXPECT_EQ(node.GetValue(&types, {}), std::nullopt);
    EXPECT_EQ(MultiBuildFilterNode{}.GetValue(nullptr, {"Build.Zip"}), std::nullopt);
}

// Default nodes use index 0, so the first gives Build.CopyFilter. The unconnected one keeps its
// place as an empty entry, so results still line up with inputs.
TEST(AppBuilderTest, ResultNodeGathersEveryConnectedFilter) {
    const NamespaceTypesOutput types = Types();
    MultiBuildFilterNode first;
    MultiBuildFilterNode unconnected;
    const std::vector<std::optional<FilterOutput>> inputs = {first.GetValue(&types, {}),
                                                             unconnected.GetValue(nullptr, {})};
    const auto gathered = ConfigResultDisplayNode{}.GetValue(inputs);
    ASSERT_EQ(gathered.size(), 2u);
    EXPECT_EQ(gathered[0]->info.TypeFullName, "Build.CopyFilter");
    EXPECT_FALSE(gathered[1].has_value());
}

}  // namespace
}  // namespace tessaro::appbuilder::runtime::buildpipelineconfgenerator

namespace tessaro::appsetting::runtime {
namespace {

// The data folder is declared before the engine, so it exists when the engine is configured and
// outlives it.
class AppSettingTest : public ::testing::Test {
protected:
    // The static instance is reset before and after each test, so that no settings loaded by one
    // test are seen by the next.
    AppSettingTest() {
        AppSetting::ResetForTesting();
        engine::EngineConfig config;
        config.manualClock = true;
        config.builtinDataPath = data.Path();
        engine_ = std::make_unique<engine::Engine>(std::move(config));
    }
    ~AppSettingTest() override {
        engine_.reset();
        AppSetting::ResetForTesting();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test reads it.
    void WriteAsset(const std::string& text) { std::ofstream(data.Path() / "AppSetting.json") << text; }

    bingo::testing::TempDir data;
    std::unique_ptr<engine::Engine> engine_;
};

// A failed lookup is not remembered: the asset is found as soon as it exists. After that, the same
// object is returned each time.
TEST_F(AppSettingTest, MissingAssetGivesNoneUntilItExists) {
    EXPECT_EQ(AppSetting::Instance(), nullptr);
    WriteAsset("{}");
    const AppSetting* loaded = AppSetting::Instance();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(AppSetting::Instance(), loaded);
}

// Valid JSON of the wrong shape and text that does not parse both raise ResourceError, while a
// missing asset only gives null.
TEST_F(AppSettingTest, AnAssetThatIsNotARecordIsAClearError) {
    WriteAsset("[1, 2]");
    EXPECT_THROW(AppSetting::Instance(), engine::ResourceError);
    WriteAsset("{not json");
    EXPECT_THROW(AppSetting::Instance(), engine::ResourceError);
}

}  // namespace
}  // namespace tessaro::appsetting::runtime
