// Reactive systems, systems lists and features.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ecs_test/generated/TestContext.h"
#include "platform/ecs/Systems.h"

using namespace ecstest;
using platform::ecs::IComponent;

namespace {

// Runs reactive systems alone and inside nested lists, and checks what gets executed, in which
// order and with which entities. A reactive system's collector gathers entities between runs;
// Execute() passes them through Filter and hands those that pass to the overload taking a vector.
// Lists forward each phase, and the activate, deactivate and clear calls, to their members. The
// plain systems write to this shared log, which SetUp empties before each test.
std::vector<std::string> gLog;

struct NamedSystem : platform::ecs::IInitializeSystem,
                     platform::ecs::IExecuteSystem,
                     platform::ecs::ICleanupSystem,
                     platform::ecs::ITearDownSystem {
    explicit NamedSystem(std::string n) : name(std::move(n)) {}
    void Initialize() override { gLog.push_back(name + ".init"); }
    void Execute() override { gLog.push_back(name + ".exec"); }
    void Cleanup() override { gLog.push_back(name + ".cleanup"); }
    void TearDown() override { gLog.push_back(name + ".teardown"); }
    std::string name;
};

struct ExecuteOnly : platform::ecs::IExecuteSystem {
    void Execute() override { gLog.push_back("exec-only"); }
};

// Renames every collected entity that still has a name; the filter reads the present state.
struct RenameSystem : platform::ecs::ReactiveSystem<TestEntity> {
    // The collector listens for names being added, and a replace counts as that, so the system's
    // own renames feed it again.
    explicit RenameSystem(TestContext& ctx) : ReactiveSystem(ctx.CreateCollector(TestMatcher::Name())) {}
    using ReactiveSystem::Execute;

    bool Filter(TestEntity* e) override {
        // Counts the rejected entities too, unlike batches, which sees only those that passed.
        ++filtered;
        return e->hasName();
    }
    void Execute(std::vector<TestEntity*>& entities) override {
        batches.push_back(static_cast<int>(entities.size()));
        for (TestEntity* e : entities) {
            retainedDuringExecute = e->retainCount();
            // The check for "done" lets the system settle. Without it, every run would rename the
            // entity again and so collect it for the next one.
            if (e->name()->value != "done") e->ReplaceName("done");  // collected again, for the next run
        }
    }
    int filtered = 0;
    int retainedDuringExecute = 0;
    std::vector<int> batches;
};

struct SystemsTest : ::testing::Test {
    void SetUp() override { gLog.clear(); }
    TestContext ctx;
};

TEST_F(SystemsTest, ReactiveSystemRunsOnlyOnCollectedEntitiesThatPassTheFilter) {
    RenameSystem system(ctx);
    system.Execute();
    // With nothing collected the vector overload is not called at all; otherwise batches would
    // hold a 0.
    EXPECT_TRUE(system.batches.empty());

    TestEntity* a = ctx.CreateEntity();
    TestEntity* b = ctx.CreateEntity();
    a->AddName("a");
    b->AddName("b");
    b->RemoveName();  // collected, but filtered out at execute time
    system.Execute();
    EXPECT_EQ(system.batches, std::vector<int>{1});
    // Both entities were offered to the filter, but b had lost its name and only a reached the
    // batch.
    EXPECT_EQ(system.filtered, 2);
    EXPECT_EQ(system.retainedDuringExecute, 3);  // context, group and the system itself
    EXPECT_EQ(a->retainCount(), 3);              // collected again by the rename

    system.Execute();  // the rename's own replace
    EXPECT_EQ(system.batches, (std::vector<int>{1, 1}));
    system.Execute();
    // The second run found the name already "done" and changed nothing, so the third has nothing
    // to do.
    EXPECT_EQ(system.batches.size(), 2u);
}

TEST_F(SystemsTest, DeactivateClearsAndStopsCollectingUntilActivated) {
    RenameSystem system(ctx);
    TestEntity* e = ctx.CreateEntity();
    e->AddName("x");
    // Drops the "x" already collected, and "y" is not recorded while the system is off.
    system.Deactivate();
    e->ReplaceName("y");
    system.Execute();
    EXPECT_TRUE(system.batches.empty());
    system.Activate();
    e->ReplaceName("z");
    // Clear() forgets "z" but leaves the collector active, so "w" is still picked up. Deactivate()
    // does both.
    system.Clear();
    system.Execute();
    EXPECT_TRUE(system.batches.empty());
    e->ReplaceName("w");
    system.Execute();
    EXPECT_EQ(system.batches, std::vector<int>{1});
}

TEST_F(SystemsTest, ListsRunTheirMembersInOrderAndNest) {
    platform::ecs::Feature outer("Outer");
    auto inner = std::make_shared<platform::ecs::Feature>();
    inner->Add(std::make_shared<NamedSystem>("b"));
    // Add returns the list, so calls can be chained. The nested list takes second place and runs
    // its members there.
    outer.Add(std::make_shared<NamedSystem>("a")).Add(inner).Add(std::make_shared<ExecuteOnly>());
    outer.Initialize();
    outer.Execute();
    outer.Cleanup();
    outer.TearDown();
    // Cleanup and teardown follow the order of adding, not the reverse. The execute-only system
    // appears in just the one phase it implements.
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.init", "b.init", "a.exec", "b.exec", "exec-only", "a.cleanup",
                                              "b.cleanup", "a.teardown", "b.teardown"}));
    // The nested list adds one to each count: it makes 2 with a, and the execute-only system
    // brings the second count to 3.
    EXPECT_EQ(outer.initializeSystemsCount(), 2);
    EXPECT_EQ(outer.executeSystemsCount(), 3);
}

TEST_F(SystemsTest, ReactiveActivationReachesNestedLists) {
    // The test keeps its own pointer, so it can read batches after handing the system to the list.
    auto system = std::make_shared<RenameSystem>(ctx);
    auto inner = std::make_shared<platform::ecs::Feature>("Inner");
    inner->Add(system);
    platform::ecs::Systems outer;
    outer.Add(inner);
    outer.DeactivateReactiveSystems();
    ctx.CreateEntity()->AddName("n");
    outer.Execute();
    EXPECT_TRUE(system->batches.empty());
    outer.ActivateReactiveSystems();
    TestEntity* e = ctx.CreateEntity();
    e->AddName("m");
    // Clearing must reach the system through the inner list. It drops "m" but does not stop
    // collecting, as "k" shows.
    outer.ClearReactiveSystems();
    outer.Execute();
    EXPECT_TRUE(system->batches.empty());
    e->ReplaceName("k");
    outer.Execute();
    EXPECT_EQ(system->batches, std::vector<int>{1});
}

TEST_F(SystemsTest, AThrowingExecuteStillReleasesItsEntities) {
    struct Throwing : platform::ecs::ReactiveSystem<TestEntity> {
        explicit Throwing(TestContext& c) : ReactiveSystem(c.CreateCollector(TestMatcher::Name())) {}
        bool Filter(TestEntity*) override { return true; }
        void Execute(std::vector<TestEntity*>&) override { throw std::runtime_error("listener failed"); }
    } system(ctx);
    TestEntity* e = ctx.CreateEntity();
    e->AddName("n");
    // The override taking a vector hides the Execute() without arguments, so the call goes through
    // the interface.
    EXPECT_THROW(static_cast<platform::ecs::IExecuteSystem&>(system).Execute(), std::runtime_error);
    // Only the context and the group still hold the entity. A hold left behind by the failed run
    // would make this 3 and keep the entity from being reused after Destroy().
    EXPECT_EQ(e->retainCount(), 2);
}

}  // namespace
