#include <any>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/ArgumentNullError.h"
#include "core/pipeline/BaseFilterAction.h"
#include "core/pipeline/BasePipelineFilter.h"
#include "core/pipeline/BasePipelineInput.h"
#include "core/pipeline/BasePipelineProcessor.h"
#include "core/pipeline/QueueActionsPipelineFilter.h"

namespace tessaro::core::pipeline {
namespace {

// Shared by the steps and filters below, in call order. It lives at namespace scope, so entries
// would carry over from one test to the next if the fixture did not clear it.
std::vector<std::string> journal;

class TextContext final : public IPipelineContext {
public:
    std::string Error() const override { return text; }
    // The bar closes each message, so a test can tell one append from two and sees an empty string
    // when nothing was logged.
    void AppendErrorLog(std::string_view message) override { text += std::string(message) + "|"; }
    std::string text;
};

class Processor final : public BasePipelineProcessor {
public:
    std::shared_ptr<IPipelineContext> Context() override { return context; }
    std::shared_ptr<TextContext> context = std::make_shared<TextContext>();
};

class Input final : public BasePipelineInput {
public:
    void SetDesc(std::string desc) override { desc_ = std::move(desc); }
    std::string Desc() const override { return desc_; }

private:
    std::string desc_;
};

enum class Outcome { Complete, Fail, LeaveNormal, Throw };

// Does what it is told and writes what it was asked into the journal.
class Step final : public BaseFilterAction {
public:
    explicit Step(std::string name, Outcome outcome = Outcome::Complete, bool passes = true,
                  bool testThrows = false)
        : name_(std::move(name)), outcome_(outcome), passes_(passes), testThrows_(testThrows) {}
    std::string_view TypeName() const override { return name_; }
    bool Test(IFilter&, IPipelineInput&) override {
        // The entry is written before the throw, so a step whose test breaks still shows that it
        // was asked.
        journal.push_back(name_ + ".Test");
        if (testThrows_) throw std::runtime_error("test broke");
        return passes_;
    }
    void Execute(IFilter&, IPipelineInput&) override {
        journal.push_back(name_ + ".Execute");
        switch (outcome_) {
            case Outcome::Complete:
                state_ = ActionState::Completed;
                break;
            case Outcome::Fail:
                state_ = ActionState::Error;
                break;
            case Outcome::LeaveNormal:
                // Leaves state_ as it was, which separates "no error" from "completed": a lone
                // action passes this way, while a sequence treats it as a failure.
                break;
            case Outcome::Throw:
                throw std::runtime_error("boom");
        }
    }

private:
    std::string name_;
    Outcome outcome_;
    bool passes_;
    bool testThrows_;
};

class LoneFilter final : public BasePipelineFilter {
public:
    static constexpr std::string_view kTypeName = "LoneFilter";
    // enabled_ is inherited, so it has to be set in the body; a constructor's initialiser list can
    // only name the class's own members and bases.
    explicit LoneFilter(bool enabled = true) { enabled_ = enabled; }
    std::string_view TypeName() const override { return kTypeName; }
    void OnPreProcess() override { journal.push_back("LoneFilter.Pre"); }
    void OnPostProcess() override { journal.push_back("LoneFilter.Post"); }
};

class BuildFilter final : public QueueActionsPipelineFilter {
public:
    static constexpr std::string_view kTypeName = "BuildFilter";
    // The base is initialised before steps_, so steps.empty() is read before the vector is moved
    // from. The flag is true only when there are steps to add.
    explicit BuildFilter(std::vector<std::shared_ptr<Step>> steps = {})
        : QueueActionsPipelineFilter(!steps.empty()), steps_(std::move(steps)) {}
    std::string_view TypeName() const override { return kTypeName; }

protected:
    // Called during registration rather than construction, which is why the steps have to be kept
    // in steps_ until then.
    void OnAutoAddActions() override {
        for (const auto& step : steps_) Enqueue(step);
    }

private:
    std::vector<std::shared_ptr<Step>> steps_;
};

class PipelineTest : public ::testing::Test {
protected:
    PipelineTest() { journal.clear(); }

    // Registers first and sets the action second, since SetAction throws std::logic_error on an
    // unregistered filter. A null step leaves the filter without any action.
    std::shared_ptr<LoneFilter> Lone(std::shared_ptr<Step> step) {
        auto filter = std::make_shared<LoneFilter>();
        processor.Register(filter);
        if (step) filter->SetAction(std::move(step));
        return filter;
    }

    Processor processor;
    Input input;
};

TEST_F(PipelineTest, AProcessorWithoutFiltersIsAnError) {
    const ProcessResult result = processor.Process(input);
    EXPECT_EQ(result.State, ProcessState::Error);
    EXPECT_EQ(result.Message, "The pipeline has not filter to process !");
}

TEST_F(PipelineTest, DisabledFiltersAreSkippedAndCountAsPassing) {
    // Register returns the processor, so calls can be chained. The empty journal at the end shows
    // that a disabled filter does not even get its pre and post hooks.
    processor.Register(std::make_shared<LoneFilter>(false)).Register(std::make_shared<LoneFilter>(false));
    const ProcessResult result = processor.Process(input);
    EXPECT_EQ(result.State, ProcessState::Completed);
    EXPECT_EQ(result.Message, std::nullopt);
    EXPECT_TRUE(processor.TestAll(input));
    EXPECT_TRUE(journal.empty());
}

TEST_F(PipelineTest, ALoneActionOnlyHasToAvoidError) {
    struct Case {
        Outcome outcome;
        FilterState state;
        std::string context;
    };
    // Only the throwing case leaves text: "boom" is wrapped as "Error message : boom stackTrace :
    // " and the context adds the bar. A step that merely sets the error state logs nothing, so its
    // result message ends right after the prefix.
    const std::vector<Case> cases = {
        {Outcome::Complete, FilterState::Completed, ""},
        {Outcome::LeaveNormal, FilterState::Completed, ""},
        {Outcome::Fail, FilterState::Error, ""},
        {Outcome::Throw, FilterState::Error, "Error message : boom stackTrace : |"},
    };
    for (const Case& c : cases) {
        // A new processor for each case keeps the filters and context text of earlier cases out of
        // this one.
        Processor fresh;
        auto filter = std::make_shared<LoneFilter>();
        fresh.Register(filter);
        filter->SetAction(std::make_shared<Step>("Only", c.outcome));
        const ProcessResult result = fresh.Process(input);
        EXPECT_EQ(filter->State(), c.state);
        EXPECT_EQ(fresh.context->text, c.context);
        if (c.state == FilterState::Error) {
            EXPECT_EQ(result.Message, "Filter : LoneFilter is work error ! Error message : " + c.context);
        } else {
            EXPECT_EQ(result.State, ProcessState::Completed);
        }
    }
}

TEST_F(PipelineTest, AFilterWithoutAnActionCompletes) {
    Lone(nullptr);
    EXPECT_EQ(processor.Process(input).State, ProcessState::Completed);
    EXPECT_TRUE(processor.TestAll(input));
}

TEST_F(PipelineTest, TheFirstFailingFilterEndsTheRun) {
    Lone(std::make_shared<Step>("First"));
    Lone(std::make_shared<Step>("Second", Outcome::Fail));
    Lone(std::make_shared<Step>("Third"));
    const ProcessResult result = processor.Process(input);
    EXPECT_EQ(result.State, ProcessState::Error);
    // Second has its pre hook and its execution but no post hook, because the failure ends the run
    // there. Third leaves no trace at all, not even a pre entry.
    EXPECT_EQ(journal, (std::vector<std::string>{"LoneFilter.Pre", "First.Execute", "LoneFilter.Post",
                                                 "LoneFilter.Pre", "Second.Execute"}));
}

TEST_F(PipelineTest, ASequenceStopsAtTheFirstActionThatDidNotComplete) {
    auto filter = std::make_shared<BuildFilter>(std::vector<std::shared_ptr<Step>>{
        std::make_shared<Step>("Fetch"), std::make_shared<Step>("Pack", Outcome::LeaveNormal),
        std::make_shared<Step>("Sign")});
    processor.Register(filter);
    const ProcessResult result = processor.Process(input);
    // Pack neither fails nor completes, and that is enough to keep Sign from running. The same
    // outcome in a lone action would let the filter complete.
    EXPECT_EQ(journal, (std::vector<std::string>{"Fetch.Execute", "Pack.Execute"}));
    EXPECT_EQ(filter->State(), FilterState::Error);
    EXPECT_EQ(result.Message,
              "Filter : BuildFilter is work error ! Error message : The action that name is Pack is execute "
              "failure!|");
}

TEST_F(PipelineTest, AnActionErrorInASequenceIsLoggedTwiceAndEndsTheFilter) {
    auto filter = std::make_shared<BuildFilter>(std::vector<std::shared_ptr<Step>>{
        std::make_shared<Step>("Pack", Outcome::Throw), std::make_shared<Step>("Sign")});
    processor.Register(filter);
    processor.Process(input);
    EXPECT_EQ(filter->State(), FilterState::Error);
    EXPECT_EQ(filter->Sequence().State(), ActionState::Error);
    // The first entry names the exception type and the action, Pack. The second has the form that
    // a lone throwing action produces, so one exception leaves two bars in the text.
    EXPECT_EQ(
        processor.context->text,
        "Exception name : std::runtime_error . The action that name is Pack is execute failure! error msg : "
        "boom , error stackTrace : |Error message : boom stackTrace : |");
}

TEST_F(PipelineTest, ACompletedSequenceCompletesItsFilter) {
    auto filter = std::make_shared<BuildFilter>(
        std::vector<std::shared_ptr<Step>>{std::make_shared<Step>("Fetch"), std::make_shared<Step>("Sign")});
    processor.Register(filter);
    EXPECT_EQ(processor.Process(input).State, ProcessState::Completed);
    EXPECT_EQ(filter->Sequence().State(), ActionState::Completed);
    // Actions stay queued: a second run runs them again.
    EXPECT_EQ(processor.Process(input).State, ProcessState::Completed);
    // Two steps over two runs give 2 x 2 = 4 entries.
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(PipelineTest, EnqueuingAnActionTwiceKeepsOneAndMarksTheSequence) {
    auto filter = std::make_shared<QueueActionsPipelineFilter>();
    processor.Register(filter);
    const auto step = std::make_shared<Step>("Fetch");
    filter->Enqueue(step);
    // A duplicate does not throw: the queue stays at one action, and the only sign of the mistake
    // is the sequence's error state.
    filter->Enqueue(step);
    EXPECT_EQ(filter->Sequence().Actions().size(), 1u);
    EXPECT_EQ(filter->Sequence().State(), ActionState::Error);
    EXPECT_EQ(step->Context(), processor.context);
    try {
        filter->Enqueue(nullptr);
        // Without this the test would pass silently if no exception came, since the check on the
        // parameter name sits in the catch block.
        FAIL() << "a null action was queued";
    } catch (const bingo::ArgumentNullError& error) {
        EXPECT_EQ(error.ParamName(), "action");
    }
}

// Queues further steps into the sequence that is running it.
class Planner final : public BaseFilterAction {
public:
    std::string_view TypeName() const override { return "Planner"; }
    bool Test(IFilter&, IPipelineInput&) override { return true; }
    void Execute(IFilter& filter, IPipelineInput&) override {
        journal.push_back("Planner.Execute");
        for (int i = 0; i < 100; ++i) {
            // The cast is unchecked, so a Planner may only run inside a
            // QueueActionsPipelineFilter. A hundred additions make the queue grow well past its
            // first size while it is being run, which would upset a loop walking the live list.
            static_cast<QueueActionsPipelineFilter&>(filter).Enqueue(std::make_shared<Step>("Planned"));
        }
        state_ = ActionState::Completed;
    }
};

TEST_F(PipelineTest, ActionsQueuedDuringARunRunFromTheNextRun) {
    auto filter = std::make_shared<QueueActionsPipelineFilter>();
    processor.Register(filter);
    filter->Enqueue(std::make_shared<Planner>());
    EXPECT_EQ(processor.Process(input).State, ProcessState::Completed);
    EXPECT_EQ(journal, std::vector<std::string>{"Planner.Execute"});
    // The planner plus its 100 new steps make 101 queued actions, though only the planner has
    // executed so far.
    EXPECT_EQ(filter->Sequence().Actions().size(), 101u);
    EXPECT_TRUE(filter->Test(input));

    // The Test call above also wrote an entry for each of the 100 planned steps, which would
    // otherwise be counted with the second run.
    journal.clear();
    EXPECT_EQ(processor.Process(input).State, ProcessState::Completed);
    // The planner runs again and queues another 100, but those wait in turn, so this run executes
    // 1 + 100 actions.
    EXPECT_EQ(journal.size(), 101u);
    EXPECT_EQ(journal.back(), "Planned.Execute");
}

TEST_F(PipelineTest, AFilterMustBeRegisteredBeforeItGetsActions) {
    LoneFilter lone;
    EXPECT_THROW(lone.SetAction(std::make_shared<Step>("Fetch")), std::logic_error);
    QueueActionsPipelineFilter queue;
    EXPECT_THROW(queue.Enqueue(std::make_shared<Step>("Fetch")), std::logic_error);
}

TEST_F(PipelineTest, AutoAddedActionsAreQueuedOnRegistrationWithTheContext) {
    const auto step = std::make_shared<Step>("Fetch");
    auto filter = std::make_shared<BuildFilter>(std::vector<std::shared_ptr<Step>>{step});
    // Constructing the filter queues nothing. The step appears, with the processor's context
    // attached, only after Register.
    EXPECT_TRUE(filter->Sequence().Actions().empty());
    processor.Register(filter);
    EXPECT_EQ(filter->Sequence().Actions().size(), 1u);
    EXPECT_EQ(step->Context(), processor.context);
}

TEST_F(PipelineTest, TestAllAsksEveryFilter) {
    Lone(std::make_shared<Step>("First", Outcome::Complete, false));
    processor.Register(std::make_shared<LoneFilter>(false));
    Lone(std::make_shared<Step>("Third"));
    // First answers false, yet Third is still asked, so the answers are combined without stopping
    // early. The disabled filter in between has no action and does not change the result.
    EXPECT_FALSE(processor.TestAll(input));
    EXPECT_EQ(journal, (std::vector<std::string>{"First.Test", "Third.Test"}));
}

TEST_F(PipelineTest, ASequenceTestsEveryActionButStopsAtAnError) {
    auto filter = std::make_shared<BuildFilter>(std::vector<std::shared_ptr<Step>>{
        std::make_shared<Step>("A", Outcome::Complete, false), std::make_shared<Step>("B"),
        std::make_shared<Step>("C", Outcome::Complete, true, true), std::make_shared<Step>("D")});
    processor.Register(filter);
    // A's refusal makes the answer false but B and C are still asked. C throws, which ends the
    // round before D, and the exception is logged rather than passed on to the caller.
    EXPECT_FALSE(filter->Test(input));
    EXPECT_EQ(journal, (std::vector<std::string>{"A.Test", "B.Test", "C.Test"}));
    EXPECT_EQ(processor.context->text,
              "Exception name : std::runtime_error . The action that name is C is execute failure! error msg "
              ": test "
              "broke , error stackTrace : |");
}

TEST_F(PipelineTest, RegistrationConnectsTheFilters) {
    auto first = std::make_shared<LoneFilter>();
    auto second = std::make_shared<LoneFilter>();
    processor.Register(first).Register(second);
    // Registering second links it behind first; the last filter in the chain has a null successor.
    EXPECT_EQ(first->NextFilter(), second.get());
    EXPECT_EQ(second->NextFilter(), nullptr);
    EXPECT_EQ(second->Processor(), &processor);
    EXPECT_THROW(processor.Register(nullptr), bingo::ArgumentNullError);
}

TEST_F(PipelineTest, WithoutAContextTheErrorTextsAreDropped) {
    BasePipelineProcessor bare;
    auto filter = std::make_shared<LoneFilter>();
    bare.Register(filter);
    filter->SetAction(std::make_shared<Step>("Only", Outcome::Throw));
    // The filter still fails, but with no context to hold the text, "boom" is missing and the
    // message stops after its prefix.
    EXPECT_EQ(bare.Process(input).Message, "Filter : LoneFilter is work error ! Error message : ");
}

TEST(PipelineInputTest, GetDataTellsAbsentNullAndWrongTypeApart) {
    Input input;
    input.SetData("count", 3);
    input.SetData("none", std::any());
    input.SetData("nullptr", nullptr);
    input.SetData("name", std::string("bingo"));
    input.SetData("count", 4);  // replaces
    EXPECT_EQ(input.GetData("count", 0), 4);
    EXPECT_EQ(input.GetData("missing", 7), 7);
    // The default of 7 is only for absent keys. A key holding an empty std::any yields the type's
    // zero value, 0, and a stored nullptr likewise yields an empty string instead of "x". A value
    // of another type throws.
    EXPECT_EQ(input.GetData("none", 7), 0);
    EXPECT_EQ(input.GetData<std::string>("nullptr", "x"), "");
    EXPECT_EQ(input.GetData<std::string>("name", ""), "bingo");
    EXPECT_THROW(input.GetData("name", 0), std::bad_any_cast);
}

}  // namespace
}  // namespace tessaro::core::pipeline
