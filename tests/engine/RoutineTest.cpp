/*
 * Checks when the coroutines started on a component resume, in what order, how they nest and what
 * ends them. A test hands a coroutine to StartRoutine, which returns once the body has reached its
 * first wait or is over, and then calls Tick to move the world on one frame at a time. Results
 * travel back through shared_ptr counters, flags and journals passed by value, so they can still
 * be read after the coroutine's frame is gone. The later tests stop routines at awkward moments:
 * from their own step, from their own condition, or in the middle of a pass over other routines.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

#include "Journal.h"
#include "engine/Log.h"
#include "engine/World.h"

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's allocator calls these on every allocation; declared here as GCC ships no header.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onAllocate)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*));
#endif

namespace enginetest {
namespace {

using engine::Routine;
using engine::World;

// Sets its flag when destroyed: shows that a routine's locals were destroyed.
struct Witness {
    // Shared with the test, so the flag outlives the coroutine frame that holds the witness. A
    // witness has to be built in place, because the destructor of a temporary copy would set the
    // flag too early.
    std::shared_ptr<bool> destroyed;
    ~Witness() { *destroyed = true; }
};

// Counts the steps a routine has reached. The lastFrame of -1 lasts until a resumed routine
// records its frame, so a wait that did not end cannot be mistaken for one that ended in frame 0.
struct Progress {
    int steps = 0;
    long lastFrame = -1;
};

class Routines : public ::testing::Test {
protected:
    // Members are initialised in the order declared: the object comes from the world and the host
    // component from the object, so these three cannot be reordered.
    World world;
    engine::SceneObject& object = world.CreateObject("Host");
    Quiet& host = object.AddComponent<Quiet>();
    std::shared_ptr<Progress> progress = std::make_shared<Progress>();

    long Frame() const { return world.GetTime().frameCount; }
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            world.Tick();
    }
};

// Both parameters are taken by value because they must live in the coroutine's frame; a reference
// could dangle once the starting expression ends. The count is 1 while the routine waits and 2
// after it has resumed.
Routine Step(std::shared_ptr<Progress> progress, engine::detail::WaitAwaiter wait)
{
    ++progress->steps;
    co_await std::move(wait);
    ++progress->steps;
    progress->lastFrame = engine::World::Current().GetTime().frameCount;
}

TEST_F(Routines, TheFirstStepRunsInsideTheStartCall)
{
    host.StartRoutine(Step(progress, engine::NextFrame()));
    // No Tick has run yet, so the 1 can only come from the body running up to its wait during the
    // start.
    EXPECT_EQ(progress->steps, 1);
}

// Frames last 1/60 s; each wait is set before the first frame and resumes in the frame given.
TEST_F(Routines, EachWaitResumesInTheFrameItNames)
{
    struct WaitCase {
        const char* name;
        engine::detail::WaitAwaiter wait;
        long resumesInFrame;
        // The default initialiser gives every case its own counter, so the six routines can run
        // side by side in one world.
        std::shared_ptr<Progress> progress = std::make_shared<Progress>();
    };
    // At 60 frames a second, 0.5 s is 30 frames and 0.25 s is 15. The two conditions read the
    // frame count: Frame() >= 7 first holds in frame 7, and Frame() < 4 first fails in frame 4.
    WaitCase cases[] = {
        {"next frame", engine::NextFrame(), 1},
        {"end of frame", engine::EndOfFrame(), 1},
        {"0.5 s of game time", engine::WaitForSeconds(0.5f), 30},
        {"0.25 s of real time", engine::WaitForSecondsRealtime(0.25f), 15},
        {"a condition", engine::WaitUntil([this] { return Frame() >= 7; }), 7},
        {"while a condition holds", engine::WaitWhile([this] { return Frame() < 4; }), 4},
    };
    // The loop variable is a non-const reference because the wait is moved out of its case into
    // the routine.
    for (WaitCase& c : cases)
        host.StartRoutine(Step(c.progress, std::move(c.wait)));
    // Enough frames for the longest wait, which ends in frame 30.
    Ticks(40);
    for (const WaitCase& c : cases)
        EXPECT_EQ(c.progress->lastFrame, c.resumesInFrame) << c.name;
}

TEST_F(Routines, GameTimeWaitsHoldWhileTheTimeScaleIsZeroAndRealTimeWaitsDoNot)
{
    auto gameTime = std::make_shared<Progress>();
    auto realTime = std::make_shared<Progress>();
    host.StartRoutine(Step(gameTime, engine::WaitForSeconds(0.1f)));
    host.StartRoutine(Step(realTime, engine::WaitForSecondsRealtime(0.1f)));
    world.SetTimeScale(0.0f);
    // Twenty frames are a third of a second of real time, well past the six frames that 0.1 s
    // needs. The game clock stands still meanwhile, so that routine stays at its first step.
    Ticks(20);
    EXPECT_EQ(gameTime->steps, 1);
    EXPECT_EQ(realTime->steps, 2);
    world.SetTimeScale(1.0f);
    // The full 0.1 s of game time is still to come once the scale is back at 1: six frames, and
    // one more to spare for rounding.
    Ticks(7);
    EXPECT_EQ(gameTime->steps, 2);
}

TEST_F(Routines, AWaitSetDuringAFrameResumesInALaterFrameExceptTheEndOfThatFrame)
{
    auto nextFrame = std::make_shared<Progress>();
    auto endOfFrame = std::make_shared<Progress>();
    // Started from inside a frame, as a component's Update would.
    world.Tick();
    host.StartRoutine(Step(nextFrame, engine::NextFrame()));
    host.StartRoutine(Step(endOfFrame, engine::EndOfFrame()));
    world.Tick();
    // Both waits are set after the first Tick has returned, with the frame count at 1, so frame 2
    // is the next one for either of them.
    EXPECT_EQ(nextFrame->lastFrame, 2);
    EXPECT_EQ(endOfFrame->lastFrame, 2);
}

Routine Inner(std::shared_ptr<std::vector<std::string>> log)
{
    log->push_back("inner starts");
    co_await engine::NextFrame();
    log->push_back("inner ends");
}

Routine Outer(std::shared_ptr<std::vector<std::string>> log)
{
    log->push_back("outer starts");
    // The caller stays suspended here until the inner routine has ended, which takes one frame
    // because of the inner wait.
    co_await Inner(log);
    log->push_back("outer resumes");
}

Routine Immediate(std::shared_ptr<std::vector<std::string>> log)
{
    log->push_back("immediate");
    // There is no wait in this body, so the co_return is what makes the function a coroutine.
    co_return;
}

Routine OuterOfImmediate(std::shared_ptr<std::vector<std::string>> log)
{
    co_await Immediate(log);
    log->push_back("goes straight on");
}

TEST_F(Routines, ANestedRoutineRunsToItsEndBeforeItsCallerResumes)
{
    auto log = std::make_shared<std::vector<std::string>>();
    host.StartRoutine(Outer(log));
    EXPECT_EQ(*log, (std::vector<std::string>{"outer starts", "inner starts"}));
    // One Tick is enough for both: the inner routine ends in it, and the caller goes on in the
    // same frame rather than in the next.
    world.Tick();
    EXPECT_EQ(*log, (std::vector<std::string>{"outer starts", "inner starts", "inner ends", "outer resumes"}));

    log->clear();
    host.StartRoutine(OuterOfImmediate(log));
    // Checked without a Tick in between: a nested routine that never suspends hands back within
    // the start call, and neither routine is left in the count afterwards.
    EXPECT_EQ(*log, (std::vector<std::string>{"immediate", "goes straight on"}));
    EXPECT_EQ(world.Routines().Count(), 0u);
}

Routine Guarded(std::shared_ptr<Progress> progress, std::shared_ptr<bool> destroyed)
{
    Witness witness{destroyed};
    ++progress->steps;
    // Long enough for a test to end the routine while it is suspended here. The step after it
    // would show that the routine had survived.
    co_await engine::WaitForSeconds(1.0f);
    ++progress->steps;
}

TEST_F(Routines, ARoutineWhoseOwnerEndsNeverResumesAndItsLocalsAreDestroyed)
{
    struct Ending {
        const char* name;
        std::function<void(World&, engine::SceneObject&, Quiet&)> end;
    };
    const Ending endings[] = {
        {"the object is destroyed", [](World& w, engine::SceneObject& o, Quiet&) { w.Destroy(o); }},
        {"the component is destroyed", [](World& w, engine::SceneObject&, Quiet& c) { w.Destroy(c); }},
        {"the object is deactivated", [](World&, engine::SceneObject& o, Quiet&) { o.SetActive(false); }},
        {"the parent is deactivated",
         [](World& w, engine::SceneObject& o, Quiet&) {
             // The object itself is not switched off here. It becomes inactive through its new
             // parent, and that has to end its routines as well.
             auto& parent = w.CreateObject("Parent");
             o.SetParent(&parent);
             parent.SetActive(false);
         }},
        {"the component stops all its routines", [](World&, engine::SceneObject&, Quiet& c) { c.StopAllRoutines(); }},
    };
    for (const Ending& ending : endings) {
        // A new world for each case, because an ending may destroy the object and component it is
        // given.
        World fresh;
        auto& owner = fresh.CreateObject("Owner");
        auto& component = owner.AddComponent<Quiet>();
        auto state = std::make_shared<Progress>();
        auto destroyed = std::make_shared<bool>(false);
        component.StartRoutine(Guarded(state, destroyed));
        fresh.Tick();
        ending.end(fresh, owner, component);
        // Read before any further Tick, so the ending itself must have destroyed the coroutine's
        // frame and not some later pass.
        EXPECT_TRUE(*destroyed) << ending.name << ": locals destroyed at once";
        // Ninety frames are 1.5 s, past the 1 s wait, so a routine that was still alive would have
        // raised the count to 2.
        for (int frame = 0; frame < 90; ++frame)
            fresh.Tick();
        EXPECT_EQ(state->steps, 1) << ending.name;
    }
}

TEST_F(Routines, StoppingOneRoutineLeavesTheOthersRunning)
{
    auto stopped = std::make_shared<Progress>();
    auto kept = std::make_shared<Progress>();
    const auto handle = host.StartRoutine(Step(stopped, engine::NextFrame()));
    host.StartRoutine(Step(kept, engine::NextFrame()));
    // Stopped while both routines wait for the same frame, so the next pass has to resume one and
    // leave out the other.
    host.StopRoutine(handle);
    world.Tick();
    EXPECT_EQ(stopped->steps, 1);
    EXPECT_EQ(kept->steps, 2);
    EXPECT_FALSE(world.Routines().IsRunning(handle));
}

Routine DestroysItsOwner(std::shared_ptr<Progress> progress, std::shared_ptr<bool> destroyed)
{
    Witness witness{destroyed};
    co_await engine::NextFrame();
    ++progress->steps;
    engine::World& world = engine::World::Current();
    // Looks the object up by the name the fixture gave it, since a free coroutine has no reference
    // to its owner. The two must keep the same name.
    world.Destroy(*world.FindObject("Host"));
    // Still inside this step: the frame must not be destroyed under it.
    ++progress->steps;
    // The routine ends at this wait: its owner is gone, so it is not resumed and its locals are
    // destroyed. The count therefore stays at 2.
    co_await engine::NextFrame();
    ++progress->steps;
}

TEST_F(Routines, ARoutineThatDestroysItsOwnObjectFinishesItsStepAndEndsAtItsNextWait)
{
    auto destroyed = std::make_shared<bool>(false);
    host.StartRoutine(DestroysItsOwner(progress, destroyed));
    // The first frame runs the step that destroys the owner. The other two show that nothing
    // resumes later.
    Ticks(3);
    EXPECT_EQ(progress->steps, 2);
    EXPECT_TRUE(*destroyed);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

using Notes = std::shared_ptr<std::vector<std::string>>;

// Notes its name each time its wait is over.
Routine Repeats(Notes journal, std::string name, std::function<engine::detail::WaitAwaiter()> wait)
{
    // Ends only when the routine is stopped or its owner or world goes. The wait comes from a
    // function because each turn needs a new awaiter.
    for (;;) {
        auto next = wait();
        co_await next;
        journal->push_back(name);
    }
}

// Waits for the next frame from the end of each frame, after the routines that waited during the frame.
Routine WaitsForTheNextFrameFromTheEnd(Notes journal, std::string name)
{
    for (;;) {
        // In frame 1 this gets no further than the end of the frame and only then waits for the
        // next, so its name first appears in frame 2.
        co_await engine::EndOfFrame();
        co_await engine::NextFrame();
        journal->push_back(name);
    }
}

// Starts another routine in its first resume, in the middle of that pass.
Routine StartsAnotherInItsFirstResume(Notes journal, std::string name, std::string started, Quiet* host)
{
    co_await engine::NextFrame();
    journal->push_back(name);
    // The new routine reaches its own wait inside this call, so it first writes its name in the
    // following frame, after those started before it.
    host->StartRoutine(Repeats(journal, started, [] { return engine::NextFrame(); }));
    for (;;) {
        co_await engine::NextFrame();
        journal->push_back(name);
    }
}

Routine EndsAtItsFirstResume(Notes journal, std::string name)
{
    co_await engine::NextFrame();
    journal->push_back(name);
}

TEST_F(Routines, TheRoutinesOfOneStageResumeInTheOrderTheyWereStartedWhateverTheyWaitFor)
{
    auto journal = std::make_shared<std::vector<std::string>>();
    host.StartRoutine(WaitsForTheNextFrameFromTheEnd(journal, "end then next"));
    host.StartRoutine(Repeats(journal, "0 s", [] { return engine::WaitForSeconds(0.0f); }));
    host.StartRoutine(StartsAnotherInItsFirstResume(journal, "starter", "started in a pass", &host));
    // Ends in the pass after the routine started there is listed, and before the next one is.
    host.StartRoutine(EndsAtItsFirstResume(journal, "once"));
    host.StartRoutine(Repeats(journal, "condition", [] { return engine::WaitUntil([] { return true; }); }));
    host.StartRoutine(Repeats(journal, "next frame", [] { return engine::NextFrame(); }));
    world.Tick();
    // In frame 1 the first routine still waits for the end of the frame, and the one started
    // during the pass has only just set its wait, so neither name is here.
    EXPECT_EQ(*journal, (std::vector<std::string>{"0 s", "starter", "once", "condition", "next frame"}));
    for (int frame = 2; frame <= 3; ++frame) {
        journal->clear();
        world.Tick();
        // "end then next" leads although it set its wait last, at the end of the frame before. The
        // order follows the start of the routines, not the moment or the kind of their waits.
        // "once" has ended, and the late starter comes last.
        EXPECT_EQ(*journal, (std::vector<std::string>{"end then next", "0 s", "starter", "condition", "next frame",
                                                      "started in a pass"}))
            << "frame " << frame;
    }
}

Routine DestroysItsOwnerAtOnce(std::shared_ptr<bool> destroyed)
{
    Witness witness{destroyed};
    engine::World& world = engine::World::Current();
    // Runs before the first suspension, so the owner is destroyed while the StartRoutine call for
    // the calling routine is still under way.
    world.Destroy(*world.FindObject("Host"));
    co_await engine::NextFrame();
}

Routine CallsOneThatDestroysTheOwner(std::shared_ptr<Progress> progress, std::shared_ptr<bool> callerDestroyed,
                                     std::shared_ptr<bool> childDestroyed)
{
    Witness witness{callerDestroyed};
    // The child ends at its first wait because its owner is gone, and the caller ends with it
    // instead of resuming, so the step below is not counted.
    co_await DestroysItsOwnerAtOnce(childDestroyed);
    ++progress->steps;
}

TEST_F(Routines, ANestedRoutineThatDestroysItsOwnerInItsFirstStepEndsThereWithItsCaller)
{
    auto callerDestroyed = std::make_shared<bool>(false);
    auto childDestroyed = std::make_shared<bool>(false);
    const auto handle = host.StartRoutine(CallsOneThatDestroysTheOwner(progress, callerDestroyed, childDestroyed));
    // The routine was over before the start call returned, so there is nothing for the handle to
    // refer to.
    EXPECT_FALSE(handle);
    EXPECT_TRUE(*childDestroyed);
    EXPECT_TRUE(*callerDestroyed);
    Ticks(2);
    EXPECT_EQ(progress->steps, 0);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

} // namespace
} // namespace enginetest

namespace enginetest {
namespace {

engine::Routine WaitsOnShared(std::shared_ptr<int> flag)
{
    auto released = engine::WaitUntil([flag] { return *flag == 1; });
    // The wait is the last thing the routine does, so it ends in the same resume in which its
    // condition comes true, and must hand back to its caller from there.
    co_await released;
}

engine::Routine CallsWaitsOnShared(std::shared_ptr<int> flag, std::shared_ptr<bool> done)
{
    co_await WaitsOnShared(flag);
    *done = true;
}

engine::Routine WaitsOnSharedAlone(std::shared_ptr<int> flag)
{
    // Made outside the co_await expression: GCC 12 destroys the temporaries of a co_await's operand
    // twice, which releases a captured shared_ptr once too often.
    auto released = engine::WaitUntil([flag] { return *flag == 1; });
    co_await released;
}

TEST_F(Routines, AConditionThatSharesOwnershipOfItsStateReleasesItExactlyOnce)
{
    auto flag = std::make_shared<int>(0);
    host.StartRoutine(WaitsOnSharedAlone(flag));
    Ticks(2);
    // Three owners while the routine waits. A higher count would mean a copy left behind
    // somewhere, a lower one a share released too early.
    EXPECT_EQ(flag.use_count(), 3) << "the test, the routine's parameter and the condition";
    *flag = 1;
    Ticks(2);
    // With the routine over, its parameter and its condition have each given up their share, and
    // the test's own is left.
    EXPECT_EQ(flag.use_count(), 1);
}

TEST_F(Routines, ANestedRoutineThatEndsOnAConditionHandsBackToItsCaller)
{
    auto flag = std::make_shared<int>(0);
    auto done = std::make_shared<bool>(false);
    host.StartRoutine(CallsWaitsOnShared(flag, done));
    Ticks(2);
    *flag = 1;
    // The test gives up its share after setting the value, so the copies held by the suspended
    // routines alone keep the int alive until the condition reads it.
    flag.reset();
    Ticks(2);
    EXPECT_TRUE(*done);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

} // namespace
} // namespace enginetest

namespace enginetest {
namespace {

using engine::Routine;
using engine::World;

Routine WaitsOnACondition(std::shared_ptr<Progress> progress, std::shared_ptr<bool> destroyed,
                          std::function<bool()> condition)
{
    Witness witness{destroyed};
    ++progress->steps;
    // The awaiter, and the condition inside it, are locals of the coroutine's frame. Destroying
    // the frame while the condition runs would destroy the function being executed.
    auto wait = engine::WaitUntil(std::move(condition));
    co_await wait;
    ++progress->steps;
}

TEST_F(Routines, AConditionThatEndsItsOwnRoutineRunsToItsEndAndTheRoutineIsDestroyedAfterIt)
{
    struct Ending {
        const char* name;
        std::function<void(World&, Quiet&, engine::RoutineHandle)> end;
    };
    const Ending endings[] = {
        {"it stops its routine", [](World&, Quiet& c, engine::RoutineHandle h) { c.StopRoutine(h); }},
        {"it stops its component's routines", [](World&, Quiet& c, engine::RoutineHandle) { c.StopAllRoutines(); }},
        {"it destroys its object", [](World& w, Quiet& c, engine::RoutineHandle) { w.Destroy(c.GetSceneObject()); }},
        {"it deactivates its object", [](World&, Quiet& c, engine::RoutineHandle) { c.GetSceneObject().SetActive(false); }},
    };
    for (const Ending& ending : endings) {
        World fresh;
        Quiet& component = fresh.CreateObject("Owner").AddComponent<Quiet>();
        auto state = std::make_shared<Progress>();
        auto destroyed = std::make_shared<bool>(false);
        // What the condition saw. It reads its captures after ending its routine, whose frame holds it.
        struct Asked {
            engine::RoutineHandle routine;
            int times = 0;
            bool localsGoneMeanwhile = false;
        } asked;
        // The captures are plain pointers to objects that outlive the routine, but the pointers
        // themselves live in the condition. They are read again after the ending has run, so they
        // must still exist then.
        const auto condition = [world = &fresh, owner = &component, end = &ending.end, seen = &asked,
                                locals = destroyed.get()] {
            (*end)(*world, *owner, seen->routine);
            seen->localsGoneMeanwhile = *locals;
            ++seen->times;
            // The condition reports that the wait is over, yet the routine must not resume: having
            // been stopped counts for more than a condition that holds.
            return true;
        };
        // The handle is stored after StartRoutine returns, and the condition needs it. That works
        // because the condition is first asked in the Tick below, not during the start.
        asked.routine = component.StartRoutine(WaitsOnACondition(state, destroyed, condition));
        fresh.Tick();
        EXPECT_EQ(asked.times, 1) << ending.name;
        EXPECT_FALSE(asked.localsGoneMeanwhile) << ending.name << ": the routine's frame went while its condition ran";
        EXPECT_TRUE(*destroyed) << ending.name << ": destroyed once the condition returned";
        for (int frame = 0; frame < 3; ++frame)
            fresh.Tick();
        EXPECT_EQ(asked.times, 1) << ending.name;
        EXPECT_EQ(state->steps, 1) << ending.name << ": a stopped routine never resumes";
        EXPECT_EQ(fresh.Routines().Count(), 0u) << ending.name;
    }
}

TEST_F(Routines, AnEmptyConditionIsReportedOnceAndTheRoutineGoesOnInTheNextFrame)
{
    struct EmptyCase {
        const char* name;
        engine::detail::WaitAwaiter wait;
    };
    // An empty WaitWhile is treated like an empty WaitUntil: both let the routine go on in frame 1
    // instead of holding it for good.
    EmptyCase cases[] = {
        {"WaitUntil(nullptr)", engine::WaitUntil(nullptr)},
        {"WaitWhile(nullptr)", engine::WaitWhile(nullptr)},
        {"WaitUntil of an empty function", engine::WaitUntil(std::function<bool()>{})},
    };
    for (EmptyCase& c : cases) {
        World fresh;
        Quiet& component = fresh.CreateObject("Owner").AddComponent<Quiet>();
        auto state = std::make_shared<Progress>();
        // Created before the start and anew for each case, so it catches an error logged at the
        // start or in a later frame, and the comparison below demands exactly one message per
        // case.
        engine::LogCapture log;
        component.StartRoutine(Step(state, std::move(c.wait)));
        for (int frame = 0; frame < 3; ++frame)
            fresh.Tick();
        EXPECT_EQ(state->steps, 2) << c.name;
        EXPECT_EQ(state->lastFrame, 1) << c.name;
        EXPECT_EQ(log.Texts(engine::LogLevel::Error),
                  (std::vector<std::string>{"A routine waits on an empty condition (WaitUntil or WaitWhile given no "
                                            "function): it goes on in the next frame"}))
            << c.name;
    }
}

#if defined(__SANITIZE_ADDRESS__)
// Counts the allocations of this thread while it lives, through the sanitizer's hooks.
class AllocationCount {
public:
    AllocationCount()
    {
        // A static, so the hooks are installed once for the whole process and stay in place. Later
        // counters only reset the count and switch it on.
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(&Counted, &Ignored) != 0;
        EXPECT_TRUE(installed);
        Count() = 0;
        // Switched on last, so that installing the hooks and the check above do not add to the
        // count.
        Counting() = true;
    }
    ~AllocationCount() { Counting() = false; }
    long Allocations() const { return Count(); }

private:
    // Static and per thread, because the hooks are plain functions with no object to work on. Two
    // counters alive on one thread would share this count and reset each other's.
    static long& Count()
    {
        thread_local long count = 0;
        return count;
    }
    static bool& Counting()
    {
        thread_local bool counting = false;
        return counting;
    }
    // Called for every allocation, so it must not allocate itself. It touches nothing but two
    // thread-local values.
    static void Counted(const volatile void*, std::size_t)
    {
        if (Counting())
            ++Count();
    }
    static void Ignored(const volatile void*) {}
};
#endif

// What a routine does after stopping itself. Four of these suspend again, which ends the routine
// there; Returns runs on to the end of the body.
enum class ThenIt { WaitsForTheNextFrame, WaitsForTheEndOfTheFrame, WaitsForSeconds, CallsANestedRoutine, Returns };

// Stops itself in its first resume, then goes on as told.
Routine StopsItselfThen(ThenIt then, Notes journal, std::shared_ptr<Progress> progress,
                        std::shared_ptr<bool> destroyed, std::shared_ptr<engine::RoutineHandle> self)
{
    Witness witness{destroyed};
    co_await engine::NextFrame();
    ++progress->steps;
    // The handle is filled in by the test after StartRoutine has returned. Reading it is possible
    // here because the wait above has already carried the routine into a later Tick.
    engine::World::Current().Routines().Stop(*self);
    switch (then) {
    case ThenIt::WaitsForTheNextFrame: co_await engine::NextFrame(); break;
    case ThenIt::WaitsForTheEndOfTheFrame: co_await engine::EndOfFrame(); break;
    case ThenIt::WaitsForSeconds: co_await engine::WaitForSeconds(0.1f); break;
    case ThenIt::CallsANestedRoutine: {
        // Made outside the co_await, for GCC 12 (see docs/engine.md).
        Routine nested = EndsAtItsFirstResume(journal, "nested");
        // The routine is already stopped when it makes this call, so the nested one must end with
        // it and must not write "nested" in the next frame.
        co_await std::move(nested);
        break;
    }
    case ThenIt::Returns: break;
    }
    // Reached only in the Returns case, which is why that one expects 2 steps and the others 1.
    ++progress->steps;
}

Routine NotesEveryFrame(Notes journal, std::string name)
{
    for (;;) {
        co_await engine::NextFrame();
        journal->push_back(name);
    }
}

TEST_F(Routines, ARoutineThatStopsItselfEndsWhereItNextSuspendsAndTheOthersOfThePassGoOnInOrder)
{
    struct StopCase {
        const char* name;
        ThenIt then;
        // A routine stopped while it runs goes on to its next wait or its end.
        int steps;
    };
    const StopCase cases[] = {
        {"waits for the next frame", ThenIt::WaitsForTheNextFrame, 1},
        {"waits for the end of the frame", ThenIt::WaitsForTheEndOfTheFrame, 1},
        {"waits for seconds", ThenIt::WaitsForSeconds, 1},
        {"calls a nested routine", ThenIt::CallsANestedRoutine, 1},
        {"returns", ThenIt::Returns, 2},
    };
    for (const auto& [name, then, steps] : cases) {
        World fresh;
        Quiet& component = fresh.CreateObject("Owner").AddComponent<Quiet>();
        auto journal = std::make_shared<std::vector<std::string>>();
        auto state = std::make_shared<Progress>();
        auto destroyed = std::make_shared<bool>(false);
        auto self = std::make_shared<engine::RoutineHandle>();
        // One routine before and one after the routine that stops itself, so the pass is seen to
        // carry on past it without skipping or repeating a neighbour.
        component.StartRoutine(NotesEveryFrame(journal, "before"));
        *self = component.StartRoutine(StopsItselfThen(then, journal, state, destroyed, self));
        component.StartRoutine(NotesEveryFrame(journal, "after"));
        fresh.Tick();
        EXPECT_TRUE(*destroyed) << name;
        EXPECT_FALSE(fresh.Routines().IsRunning(*self)) << name;
        // Nine more frames cover the six of the 0.1 s wait, so a routine that was wrongly kept
        // would have resumed by now.
        for (int frame = 0; frame < 9; ++frame)
            fresh.Tick();
        EXPECT_EQ(state->steps, steps) << name;
        EXPECT_EQ(fresh.Routines().Count(), 2u) << name;
        // Ten frames leave twenty entries; the first six cover three frames. A nested routine that
        // lived on would have written its name in frame 2, inside that part.
        journal->resize(6);
        EXPECT_EQ(*journal, (std::vector<std::string>{"before", "after", "before", "after", "before", "after"}))
            << name << " (a routine it calls once stopped ends with it)";
    }
}

Routine AlternatesFramesAndSeconds(Notes journal)
{
    for (;;) {
        co_await engine::NextFrame();
        journal->push_back("A");
        // A wait of zero seconds still gives up the current frame, so "A" and "A'" fall in
        // different frames.
        co_await engine::WaitForSeconds(0.0f);
        journal->push_back("A'");
    }
}

Routine AlternatesEndAndNextFrame(Notes journal)
{
    for (;;) {
        // Set while frame 2 or a later one is running, this wait ends in that same frame, so from
        // then on both "C" and "C end" appear in each frame.
        co_await engine::EndOfFrame();
        journal->push_back("C end");
        co_await engine::NextFrame();
        journal->push_back("C");
    }
}

TEST_F(Routines, TheStartOrderHoldsFrameAfterFrameForRoutinesThatChangeWhatTheyWaitFor)
{
    auto journal = std::make_shared<std::vector<std::string>>();
    host.StartRoutine(AlternatesFramesAndSeconds(journal));
    host.StartRoutine(NotesEveryFrame(journal, "B"));
    host.StartRoutine(AlternatesEndAndNextFrame(journal));
    host.StartRoutine(NotesEveryFrame(journal, "D"));
    world.Tick();
    // "C" is absent from frame 1 because that routine starts by waiting for the end of the frame.
    EXPECT_EQ(*journal, (std::vector<std::string>{"A", "B", "D", "C end"}));
    for (int frame = 2; frame <= 5; ++frame) {
        journal->clear();
        world.Tick();
        // The first routine writes "A" in odd frames and "A'" in even ones, keeping first place
        // although it changes its kind of wait each time.
        const char* a = frame % 2 == 0 ? "A'" : "A";
        EXPECT_EQ(*journal, (std::vector<std::string>{a, "B", "C", "D", "C end"})) << "frame " << frame;
    }
}

Routine CallsGuarded(std::shared_ptr<Progress> progress, std::shared_ptr<bool> destroyed)
{
    // Adds 3 steps when it runs to its end: two from the nested routine and one of its own after
    // it.
    co_await Guarded(progress, destroyed);
    ++progress->steps;
}

TEST_F(Routines, StoppingAComponentsRoutinesAllocatesNothingAndEndsTheirNestedRoutinesToo)
{
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "allocations are counted through AddressSanitizer's hooks";
#else
    auto destroyed = std::make_shared<bool>(false);
    for (int i = 0; i < 3; ++i) {
        host.StartRoutine(CallsGuarded(progress, destroyed));
        host.StartRoutine(Guarded(progress, destroyed));
    }
    auto othersProgress = std::make_shared<Progress>();
    auto othersDestroyed = std::make_shared<bool>(false);
    Quiet& other = world.CreateObject("Other").AddComponent<Quiet>();
    other.StartRoutine(CallsGuarded(othersProgress, othersDestroyed));
    world.Tick();
    // Each of the three rounds adds a caller with its nested routine and a single one, 9 in all,
    // and the other component adds 2, which makes 11.
    ASSERT_EQ(world.Routines().Count(), 3u * 2u + 3u + 2u);
    long allocations = 0;
    {
        AllocationCount count;
        host.StopAllRoutines();
        // Read out inside the scope, so counting is off again before the expectations run, as
        // those may allocate.
        allocations = count.Allocations();
    }
    EXPECT_EQ(allocations, 0);
    // The six guarded routines share this flag, so it shows that at least one was destroyed. The
    // count below accounts for the rest.
    EXPECT_TRUE(*destroyed);
    EXPECT_EQ(world.Routines().Count(), 2u) << "the other component's routine and its nested one";
    // Seventy frames go past the 1 s wait, which takes sixty, so the other component's pair can
    // finish and any stopped routine still alive would add steps.
    Ticks(70);
    EXPECT_EQ(progress->steps, 6) << "the first steps only";
    EXPECT_EQ(othersProgress->steps, 3) << "the other's nested routine ended and handed back";
    EXPECT_TRUE(*othersDestroyed);
    EXPECT_EQ(world.Routines().Count(), 0u);
#endif
}

} // namespace
} // namespace enginetest
