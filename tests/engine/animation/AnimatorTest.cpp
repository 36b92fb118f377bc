/*
 * Steps an animator frame by frame and checks which state it is in, how far that state has played
 * and what its clips do to the scene object. The tests fill a controller with parameters, states
 * and transitions, set inputs on the animator, advance the clock with Tick, then read the state,
 * the object or the captured log. A frame lasts 1/60 s, so a 0.5 s clip takes 30 frames. Within a
 * frame, transitions are tested first and time advances afterwards, and the expected numbers
 * depend on that order. ShowBands holds a controller that several tests share, and SpeedTest runs
 * it at different speeds.
 */
#include <gtest/gtest.h>

#include "AnimationFixture.h"

namespace animationtest {
namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorConditionMode;
using engine::AnimatorControllerParameterType;
using engine::LogLevel;
using Mode = AnimatorConditionMode;
using Type = AnimatorControllerParameterType;

using AnimatorTest = AnimationFixture;

// The black bands of the interaction controller: a trigger shows them with a 0.5 s clip.
class ShowBands : public AnimationFixture {
protected:
    ShowBands()
    {
        controller.AddParameter("Show", Type::Trigger);
        // Idle has to be added first: the tests expect the animator to start there without calling
        // Play, and to come back there after a deactivation.
        controller.AddState("Idle", Clip("Idle", 1.0f, true));
        showing = &controller.AddState("Showing", Clip("Showing", 0.5f));
        controller.AddTransition("Idle", "Showing").AddCondition(Mode::If, 0.0f, "Show");
    }

    // Address of the state that AddState returned, kept so that SpeedTest can change its speed in
    // place. The controller keeps the state; nothing here frees it.
    engine::AnimatorState* showing = nullptr;
};

// The frame that takes the transition already advances the new state, so the first Tick ends at
// 1/30 and not at 0. The next 28 frames bring it to 29/30, one more completes the play, and 30
// more complete a second one.
TEST_F(ShowBands, ATriggerEntersTheStateWhoseNormalizedTimeReachesOneAfterThirtyFrames)
{
    animator->SetTrigger("Show");
    Tick();
    EXPECT_EQ(State(), "Showing");
    EXPECT_NEAR(NormalizedTime(), 1.0f / 30.0f, 1e-5f);
    Tick(28);
    EXPECT_LT(NormalizedTime(), 1.0f);
    Tick();
    EXPECT_GE(NormalizedTime(), 1.0f);
    // Non-looping states keep counting: the integer part is the number of completed plays.
    Tick(30);
    EXPECT_NEAR(NormalizedTime(), 2.0f, 1e-4f);
}

// Play puts the animator back in Idle, where a trigger that was still set would fire the
// transition again in the next frame. Staying there for five frames proves that the first firing
// cleared it.
TEST_F(ShowBands, TheTransitionThatFiresConsumesItsTrigger)
{
    animator->SetTrigger("Show");
    Tick();
    animator->Play("Idle");
    Tick(5);
    EXPECT_EQ(State(), "Idle");
}

// Showing has no outgoing transition, so the trigger set there survives three frames and fires as
// soon as Idle is current again. That firing consumes it, so the second half has to set it anew
// before ResetTrigger can be seen to clear it.
TEST_F(ShowBands, ATriggerNoTransitionTakesStaysSetUntilReset)
{
    animator->Play("Showing");
    animator->SetTrigger("Show");
    Tick(3);
    animator->Play("Idle");
    Tick();
    EXPECT_EQ(State(), "Showing");

    animator->Play("Idle");
    animator->SetTrigger("Show");
    animator->ResetTrigger("Show");
    Tick();
    EXPECT_EQ(State(), "Idle");
}

TEST_F(ShowBands, TimeScaleZeroFreezesTheAnimatorAndItsTriggersWait)
{
    Tick(3);
    const float before = NormalizedTime();
    // At scale zero, frames still run but neither time nor transitions move. The trigger set now
    // must survive 20 such frames and fire in the first one after the scale returns to 1.
    world.SetTimeScale(0.0f);
    animator->SetTrigger("Show");
    Tick(20);
    EXPECT_EQ(State(), "Idle");
    EXPECT_FLOAT_EQ(NormalizedTime(), before);
    world.SetTimeScale(1.0f);
    Tick();
    EXPECT_EQ(State(), "Showing");
}

TEST_F(ShowBands, TheUnscaledUpdateModeRunsOnWhileTheGameIsPaused)
{
    animator->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
    world.SetTimeScale(0.0f);
    animator->SetTrigger("Show");
    // Thirty unscaled frames are 0.5 s, one whole play of the Showing clip, although scaled time
    // stands still.
    Tick(30);
    EXPECT_EQ(State(), "Showing");
    EXPECT_GE(NormalizedTime(), 1.0f);
}

TEST_F(ShowBands, TheFullPathHashIsTheHashOfTheLayerAndStateName)
{
    // CRC-32 of the UTF-8 bytes, as zlib computes it.
    EXPECT_EQ(Animator::StringToHash("Base Layer.Idle"), 1432961145);
    EXPECT_EQ(Animator::StringToHash("Idle"), 2081823275);
    // The hash is the CRC's 32 bits read as a signed int, so values from 2^31 up come out
    // negative: 2453435967 - 4294967296 = -1841531329.
    EXPECT_EQ(Animator::StringToHash("Show"), -1841531329);

    // Taken before the first Tick, when the default state is already current. This copy is
    // compared with the later one, so it must not follow the animator into the next state.
    const engine::AnimatorStateInfo idle = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(idle.fullPathHash, Animator::StringToHash("Base Layer.Idle"));
    EXPECT_EQ(idle.shortNameHash, Animator::StringToHash("Idle"));
    EXPECT_TRUE(idle.IsName("Idle"));
    EXPECT_TRUE(idle.IsName("Base Layer.Idle"));
    EXPECT_FALSE(idle.IsName("Showing"));

    // A parameter can be addressed by the hash of its name as well as by the name itself.
    animator->SetTrigger(Animator::StringToHash("Show"));
    Tick();
    const engine::AnimatorStateInfo showing = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_NE(showing.fullPathHash, idle.fullPathHash);
    EXPECT_TRUE(showing.IsName("Showing"));
    EXPECT_FLOAT_EQ(showing.length, 0.5f);
}

TEST_F(ShowBands, PlayJumpsToAStateAtANormalizedTime)
{
    // Play takes effect at once, without waiting for a Tick. Given a float as second argument it
    // reads a normalized time; with an int there, that is the layer and the time comes third.
    animator->Play("Showing", 0.5f);
    EXPECT_EQ(State(), "Showing");
    EXPECT_FLOAT_EQ(NormalizedTime(), 0.5f);
    Tick();
    EXPECT_NEAR(NormalizedTime(), 0.5f + 1.0f / 30.0f, 1e-5f);
    animator->Play("Base Layer.Idle", 0, 0.25f);
    EXPECT_EQ(State(), "Idle");
    EXPECT_FLOAT_EQ(NormalizedTime(), 0.25f);
}

TEST_F(ShowBands, PlayingAnUnknownStateOrLayerLogsAnErrorAndKeepsTheState)
{
    animator->Play("GlitchFin");
    // The state name is valid here, so it is the layer alone that gets the call refused.
    animator->Play("Showing", 1, 0.0f);
    EXPECT_EQ(State(), "Idle");
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Animator of 'Bands': Play(\"GlitchFin\"): AnimatorController 'Bands' has no state of that name"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Animator of 'Bands': Play(\"Showing\") on layer 1: an animator has layer 0 (\"Base Layer\") only"));
}

TEST_F(ShowBands, AnUnknownParameterOrOneOfAnotherTypeWarnsOnceAndIsSkipped)
{
    // Two writes and the later read of the unknown name share one warning, while the type mismatch
    // on \"Show\" gets its own. The read falls back to false.
    animator->SetBool("Visible", true);
    animator->SetBool("Visible", true);
    animator->SetBool("Show", true);
    EXPECT_FALSE(animator->GetBool("Visible"));
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"Animator of 'Bands': no parameter \"Visible\" in AnimatorController 'Bands'",
                                        "Animator of 'Bands': the parameter \"Show\" is a Trigger, not a Bool"}));
    // A frame has to pass to show that the refused SetBool did not set the trigger by way of its
    // name: Idle would be left otherwise.
    Tick();
    EXPECT_EQ(State(), "Idle");
}

TEST_F(ShowBands, DisablingTheAnimatorReturnsItToTheDefaultStateAndParameters)
{
    animator->SetTrigger("Show");
    Tick(10);
    // Switching the object off and on rewinds the animator from the tenth frame of Showing to the
    // start of Idle, and this is visible before any further Tick.
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(State(), "Idle");
    EXPECT_FLOAT_EQ(NormalizedTime(), 0.0f);
    Tick();
    EXPECT_EQ(State(), "Idle");
}

// [SECTION] Speed

struct SpeedCase {
    float animatorSpeed;
    float stateSpeed;
    // Frames until the normalized time reaches 1: the clip's 30 frames divided by the product of
    // both speeds. Speeds 0.5 and 1 give 30 / 0.5 = 60, and speeds 2 and 0.5 cancel out to 30.
    int framesToOne;
};

// GoogleTest finds this by argument-dependent lookup to name a failing case, so it must stay in
// the namespace of SpeedCase.
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << "speed " << c.animatorSpeed << " x " << c.stateSpeed; }

class SpeedTest : public ShowBands, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedTest, TheSpeedsDivideTheTimeAStateTakes)
{
    const SpeedCase& c = GetParam();
    animator->SetSpeed(c.animatorSpeed);
    showing->speed = c.stateSpeed;
    animator->Play("Showing");
    // Stopping one frame short and then adding one pins the exact frame, so a state that runs too
    // fast fails as surely as one that runs too slow.
    Tick(c.framesToOne - 1);
    EXPECT_LT(NormalizedTime(), 1.0f);
    Tick();
    EXPECT_GE(NormalizedTime(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SpeedTest,
                         ::testing::Values(SpeedCase{1.0f, 1.0f, 30}, SpeedCase{2.0f, 1.0f, 15}, SpeedCase{0.5f, 1.0f, 60},
                                           SpeedCase{2.0f, 0.5f, 30}));

// [SECTION] Conditions

struct ConditionCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    Type type;
    Mode mode;
    float threshold;
    // One float serves the three types: for a Bool anything but zero is true, and for an Int the
    // fraction is cut off.
    float value; // written with SetBool, SetInteger or SetFloat
    bool fires;
};

void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name; }

class ConditionTest : public AnimationFixture, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionTest, ATransitionFiresWhenItsConditionHolds)
{
    const ConditionCase& c = GetParam();
    controller.AddParameter("p", c.type);
    controller.AddState("A");
    controller.AddState("B");
    controller.AddTransition("A", "B").AddCondition(c.mode, c.threshold, "p");
    switch (c.type) {
    case Type::Bool: animator->SetBool("p", c.value != 0.0f); break;
    case Type::Int: animator->SetInteger("p", static_cast<int>(c.value)); break;
    case Type::Float: animator->SetFloat("p", c.value); break;
    // No row of the table uses a Trigger, so there is no value to write; the case keeps the switch
    // complete.
    case Type::Trigger: break;
    }
    Tick();
    EXPECT_EQ(State(), c.fires ? "B" : "A");
}

// The parameter is the left operand and the threshold the right one: Greater with threshold 1 and
// value 2 fires. The comparison is strict, so 2 against 2 and 0.5 against 0.5 do not. If and IfNot
// rows leave the threshold at 0.
INSTANTIATE_TEST_SUITE_P(
    Conditions, ConditionTest,
    ::testing::Values(ConditionCase{"BoolIfTrue", Type::Bool, Mode::If, 0, 1, true},
                      ConditionCase{"BoolIfFalse", Type::Bool, Mode::If, 0, 0, false},
                      ConditionCase{"BoolIfNotFalse", Type::Bool, Mode::IfNot, 0, 0, true},
                      ConditionCase{"BoolIfNotTrue", Type::Bool, Mode::IfNot, 0, 1, false},
                      ConditionCase{"IntGreater", Type::Int, Mode::Greater, 1, 2, true},
                      ConditionCase{"IntNotGreater", Type::Int, Mode::Greater, 2, 2, false},
                      ConditionCase{"IntLess", Type::Int, Mode::Less, 2, 1, true},
                      ConditionCase{"IntEquals", Type::Int, Mode::Equals, 2, 2, true},
                      ConditionCase{"IntNotEquals", Type::Int, Mode::Equals, 2, 3, false},
                      ConditionCase{"IntNotEqual", Type::Int, Mode::NotEqual, 2, 3, true},
                      ConditionCase{"IntNotEqualSame", Type::Int, Mode::NotEqual, 2, 2, false},
                      ConditionCase{"FloatGreater", Type::Float, Mode::Greater, 0.5f, 0.75f, true},
                      ConditionCase{"FloatNotGreater", Type::Float, Mode::Greater, 0.5f, 0.5f, false},
                      ConditionCase{"FloatLess", Type::Float, Mode::Less, 0.5f, 0.25f, true},
                      ConditionCase{"FloatNotLess", Type::Float, Mode::Less, 0.5f, 0.75f, false}),
    [](const ::testing::TestParamInfo<ConditionCase>& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, AllConditionsOfATransitionMustHold)
{
    controller.AddParameter("open", Type::Bool);
    controller.AddParameter("count", Type::Int);
    controller.AddState("A");
    controller.AddState("B");
    // AddCondition returns the transition, so conditions chain onto the same one. With \"open\"
    // alone set, \"count\" does not yet equal 2 and A stays current.
    controller.AddTransition("A", "B").AddCondition(Mode::If, 0, "open").AddCondition(Mode::Equals, 2, "count");
    animator->SetBool("open", true);
    Tick();
    EXPECT_EQ(State(), "A");
    animator->SetInteger("count", 2);
    Tick();
    EXPECT_EQ(State(), "B");
}

// [SECTION] Exit time and any state

TEST_F(AnimatorTest, AnExitTimeTransitionFiresInTheFrameAfterTheStateReachesIt)
{
    controller.AddState("Step", Clip("Step", 0.5f));
    controller.AddState("Next");
    controller.AddTransition("Step", "Next").hasExitTime = true;
    // The thirtieth frame brings the time to 1, but its transitions were tested before that, at
    // 29/30. Only frame 31 sees the exit time reached.
    Tick(30);
    EXPECT_EQ(State(), "Step");
    EXPECT_GE(NormalizedTime(), 1.0f);
    Tick();
    EXPECT_EQ(State(), "Next");
}

TEST_F(AnimatorTest, AnExitTimeWithConditionsWaitsForBoth)
{
    controller.AddParameter("go", Type::Bool);
    controller.AddState("Loop", Clip("Loop", 0.5f, true));
    controller.AddState("Next");
    engine::AnimatorStateTransition& transition = controller.AddTransition("Loop", "Next");
    transition.AddCondition(Mode::If, 0, "go");
    transition.hasExitTime = true;
    transition.exitTime = 0.5f;
    animator->SetBool("go", true);
    // Half of the 0.5 s clip is 15 frames. After 14 the time is 14/30, short of 0.5; the fifteenth
    // frame reaches it and the sixteenth leaves the state. The condition holds from the start, so
    // only the exit time is being waited for.
    Tick(14);
    EXPECT_EQ(State(), "Loop");
    Tick(2);
    EXPECT_EQ(State(), "Next");
}

TEST_F(AnimatorTest, AnyStateTransitionsLeaveEveryStateButDoNotRestartTheirOwnTarget)
{
    controller.AddParameter("hit", Type::Trigger);
    controller.AddParameter("dead", Type::Bool);
    controller.AddState("Idle");
    controller.AddState("Walk");
    controller.AddState("Hurt");
    controller.AddState("Dead");
    controller.AddAnyStateTransition("Hurt").AddCondition(Mode::If, 0, "hit");
    controller.AddAnyStateTransition("Dead").AddCondition(Mode::If, 0, "dead");
    for (const char* from : {"Idle", "Walk"}) {
        animator->Play(from);
        animator->SetTrigger("hit");
        Tick();
        EXPECT_EQ(State(), "Hurt") << "from " << from;
    }
    animator->SetBool("dead", true);
    Tick(10);
    EXPECT_EQ(State(), "Dead");
    // The bool stays true for all ten frames. Were Dead entered again in each of them, the time
    // would stay at 1/60. A state without a clip counts as one second long, hence 10/60.
    EXPECT_NEAR(NormalizedTime(), 10.0f / 60.0f, 1e-4f);
}

TEST_F(AnimatorTest, ATransitionOffsetStartsTheDestinationPartWay)
{
    controller.AddParameter("go", Type::Trigger);
    controller.AddState("A");
    controller.AddState("B", Clip("B", 1.0f));
    controller.AddTransition("A", "B").AddCondition(Mode::If, 0, "go").offset = 0.5f;
    animator->SetTrigger("go");
    Tick();
    // B lasts one second, so the frame that enters it adds 1/60 to the offset.
    EXPECT_NEAR(NormalizedTime(), 0.5f + 1.0f / 60.0f, 1e-5f);
}

// [SECTION] Clips

TEST_F(AnimatorTest, ASpriteClipSwapsTheRenderersSpriteAtTheKeyedTimes)
{
    const engine::Sprite closed = engine::Sprite::Rectangle({1, 1});
    const engine::Sprite open = engine::Sprite::Rectangle({1, 2});
    AnimationClip& blink = Clip("Blink", 0.5f, true);
    blink.AddSpriteKey(0.0f, closed);
    blink.AddSpriteKey(0.25f, open);
    controller.AddState("Blink", blink);
    const auto shown = [&] { return renderer->GetSprite().texture; };
    Tick();
    EXPECT_EQ(shown(), closed.texture);
    // Fourteen frames are about 0.233 s, still before the second key. The fifteenth lands on 0.25
    // s and swaps the sprite, and the thirtieth wraps to the first key. Sprites are compared by
    // texture, and each is held until the next key.
    Tick(13);
    EXPECT_EQ(shown(), closed.texture);
    Tick();
    EXPECT_EQ(shown(), open.texture);
    Tick(15);
    EXPECT_EQ(shown(), closed.texture) << "the clip loops after 0.5 s";
}

TEST_F(AnimatorTest, APropertyClipMovesTurnsAndFadesTheObjectBetweenKeys)
{
    // A length of 0 leaves the clip to end at its last key, here at 1 s.
    AnimationClip& slide = Clip("Slide", 0.0f);
    slide.AddKey(AnimatedProperty::PositionX, 0.0f, 0.0f);
    slide.AddKey(AnimatedProperty::PositionX, 1.0f, 3.0f);
    slide.AddKey(AnimatedProperty::PositionY, 0.0f, -1.0f);
    slide.AddKey(AnimatedProperty::ZAngle, 0.0f, 0.0f);
    slide.AddKey(AnimatedProperty::ZAngle, 1.0f, 90.0f);
    slide.AddKey(AnimatedProperty::ScaleX, 0.0f, 2.0f);
    slide.AddKey(AnimatedProperty::ColorA, 0.5f, 1.0f);
    slide.AddKey(AnimatedProperty::ColorA, 1.0f, 0.0f);
    controller.AddState("Slide", slide);
    EXPECT_FLOAT_EQ(slide.Length(), 1.0f) << "no length setting: the last key";
    // At 0.5 s the position is halfway from 0 to 3 and the angle halfway from 0 to 90. Alpha has
    // only just reached its first key, and 15 frames later, at 0.75 s, it is halfway from 1 to 0.
    Tick(30);
    EXPECT_NEAR(object.LocalPosition().x, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(object.LocalPosition().y, -1.0f);
    EXPECT_NEAR(object.LocalZAngle(), 45.0f, 1e-3f);
    EXPECT_FLOAT_EQ(object.LocalScale().x, 2.0f);
    EXPECT_FLOAT_EQ(object.LocalScale().y, 1.0f) << "only keyed properties are written";
    EXPECT_NEAR(renderer->GetColor().a, 1.0f, 1e-4f);
    Tick(15);
    EXPECT_NEAR(renderer->GetColor().a, 0.5f, 1e-3f);
    Tick(30);
    EXPECT_FLOAT_EQ(object.LocalPosition().x, 3.0f) << "a clip that does not loop holds its last pose";
    EXPECT_FLOAT_EQ(renderer->GetColor().a, 0.0f);
}

TEST_F(AnimatorTest, AClipAnimatesADescendantByItsPathAndSwitchesItOnAndOff)
{
    engine::SceneObject& top = world.CreateObject("Top");
    top.SetParent(&object);
    AnimationClip& show = Clip("Show", 0.5f);
    show.AddKey(AnimatedProperty::PositionY, 0.0f, 5.0f, "Top");
    show.AddKey(AnimatedProperty::PositionY, 0.5f, 4.0f, "Top");
    show.AddActiveKey(0.0f, false, "Top");
    show.AddActiveKey(0.25f, true, "Top");
    show.AddKey(AnimatedProperty::PositionX, 0.0f, 1.0f, "Missing/Child");
    controller.AddState("Show", show);
    Tick();
    EXPECT_FALSE(top.ActiveSelf());
    // Thirty frames in all reach the last key at 0.5 s. Top was inactive when its 0.25 s key came
    // due, so the tracks must reach an inactive object too. The track with the missing path warns
    // once and leaves the others running.
    Tick(29);
    EXPECT_TRUE(top.ActiveSelf());
    EXPECT_FLOAT_EQ(top.LocalPosition().y, 4.0f);
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"Animator of 'Bands' (AnimationClip 'Show'): no object \"Missing/Child\" under "
                                        "'Bands'; its tracks are skipped"}));
}

// Counts the steps of a save icon, as its clip's events call it.
class StepCounter final : public engine::Component {
    QUOR_OBJECT(StepCounter, engine::Component)

public:
    void Step() { ++steps; }
    void StepBy(int count) { steps += count; }
    int steps = 0;
};

// Clip events look operations up by these strings, so they must match the names given to AddEvent.
// StepBy receives the event's value as its argument.
QUOR_REGISTER(StepCounter) { type.Method("Step", &StepCounter::Step).Method("StepBy", &StepCounter::StepBy); }

TEST_F(AnimatorTest, ClipEventsCallOperationsOfTheObjectsComponentsOncePerPass)
{
    auto& counter = object.AddComponent<StepCounter>();
    AnimationClip& step = Clip("Step", 0.5f, true);
    step.AddEvent({0.0f, "Step", {}});
    step.AddEvent({0.25f, "StepBy", engine::Value(10)});
    step.AddEvent({0.5f, "Missing", {}});
    controller.AddState("Step", step);
    Tick();
    EXPECT_EQ(counter.steps, 1) << "an event at the start fires when the state is entered";
    // Frame 15 reaches 0.25 s and adds 10, making 11. Frame 30 is both the end and the new start,
    // adding 1. The second pass adds 10 and 1 again, giving 23. The Missing event comes due in
    // both passes but warns once.
    Tick(14);
    EXPECT_EQ(counter.steps, 11);
    Tick(15);
    EXPECT_EQ(counter.steps, 12) << "the loop's end and the next start are one moment";
    Tick(30);
    EXPECT_EQ(counter.steps, 23);
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"Animator of 'Bands': the event Missing() of AnimationClip 'Step' has no "
                                        "receiver: no component of 'Bands' has that operation"}));
}

TEST_F(AnimatorTest, AnAnimatorWithoutAControllerWarnsOnceAndDoesNothing)
{
    animator->SetController({});
    Tick(3);
    // Three frames and two trigger calls without a controller produce a single warning between
    // them.
    animator->SetTrigger("Show");
    animator->SetTrigger("Show");
    EXPECT_EQ(State(), "");
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"Animator of 'Bands': no AnimatorController to play (set its \"controller\")"}));
}

} // namespace
} // namespace animationtest
