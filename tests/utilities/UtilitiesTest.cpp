/*
 * Exercises the small helpers for angles, strings, lists, enumerations, geometry, ranges, chance,
 * routines and searches. Most tests pass plain values and compare results, with edge cases such as
 * empty input and zero-width ranges. The tests that use chance seed the engine's shared random
 * generator first, so they repeat exactly. Collider, routine and search tests build a world of
 * their own, and the routine test advances it frame by frame.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Value.h"
#include "engine/World.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/state/StateMachine.h"
#include "utilities/EnumHelpers.h"
#include "utilities/FloatExtension.h"
#include "utilities/ListExtensions.h"
#include "utilities/SceneObjectExtension.h"
#include "utilities/StringExtension.h"
#include "utilities/Tools.h"

namespace utilitiestest {

// Enumerations written as scene data writes them: one of plain values and one whose names combine.
enum class DragMode { Translation = 0, Rotation = 1, EventOnly = 2 };
// The two locks are separate bits, so both together give 1 | 2 = 3, a value with no name of its
// own.
enum class Constraint { None = 0, X_Locked = 1, Y_Locked = 2 };

} // namespace utilitiestest

// The registrations stand at global scope with qualified names, which is why the namespace is
// closed before them and opened again afterwards. They supply the names that the TryParse test
// reads.
QUOR_ENUM(utilitiestest::DragMode, {"Translation", 0}, {"Rotation", 1}, {"EventOnly", 2})
QUOR_ENUM(utilitiestest::Constraint, {"None", 0}, {"X_Locked", 1}, {"Y_Locked", 2})

namespace utilitiestest {
namespace {

using namespace Quor::Framework;
using engine::Vector2;

struct AngleCase {
    float angle;
    float to360;
    float to180;
};

class Angles : public ::testing::TestWithParam<AngleCase> {};

TEST_P(Angles, NormaliseInto0To360AndMinus180To180)
{
    EXPECT_FLOAT_EQ(FloatExtension::NormalizeAngle360(GetParam().angle), GetParam().to360);
    EXPECT_FLOAT_EQ(FloatExtension::NormalizeAngle180(GetParam().angle), GetParam().to180);
}

// The cases settle which end of each range belongs to it: 720 gives 0, and both 180 and -180 give
// 180, so the signed range leaves out -180.
INSTANTIATE_TEST_SUITE_P(Degrees, Angles,
                         ::testing::Values(AngleCase{-90, 270, -90}, AngleCase{720, 0, 0}, AngleCase{270, 270, -90},
                                           AngleCase{180, 180, 180}, AngleCase{-180, 180, 180},
                                           AngleCase{-330, 30, 30}, AngleCase{359.5f, 359.5f, -0.5f}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ, so the sign and the decimal point have to go: -90 becomes
                             // "Minus900" and 359.5 becomes "3595".
                             std::string name = std::to_string(static_cast<int>(std::round(info.param.angle * 10)));
                             return name[0] == '-' ? "Minus" + name.substr(1) : name; // tenths of a degree
                         });

TEST(Strings, BlankTextAndTextBeforeAStop)
{
    EXPECT_TRUE(StringExtension::IsNullOrWhiteSpace(" \t \t "));
    EXPECT_FALSE(StringExtension::IsNullOrWhiteSpace("  a  "));
    // The cast gives the null a string pointer type, so the call is resolved as one for a pointer
    // to a string. Null counts as blank.
    EXPECT_TRUE(StringExtension::IsNullOrWhiteSpace(static_cast<const std::string*>(nullptr)));
    EXPECT_TRUE(StringHelpers::IsNullOrWhiteSpace(""));
    EXPECT_TRUE(StringHelpers::IsNullOrWhiteSpace("\n\r"));
    EXPECT_FALSE(StringHelpers::IsNullOrWhiteSpace(" x"));
    EXPECT_TRUE(StringHelpers::IsNullOrWhiteSpace(static_cast<const std::string*>(nullptr)));

    EXPECT_EQ(StringExtension::GetUntilOrEmpty("abc:def", ":"), "abc");
    EXPECT_EQ(StringExtension::GetUntilOrEmpty(":abc", ":"), "") << "the stop at the first place";
    EXPECT_EQ(StringExtension::GetUntilOrEmpty("abc", ":"), "") << "no stop";
    EXPECT_EQ(StringExtension::GetUntilOrEmpty("a::b::c", "::"), "a");
    EXPECT_EQ(StringExtension::GetUntilOrEmpty("   ", " "), "");
}

TEST(Lists, AddUniqueAppendsWhatIsMissingOnce)
{
    std::vector<int> list{1, 2};
    // The 2 is already present. The second 3 is dropped as well, so items are compared with what
    // has just been appended and not only with the original list.
    ListExtensions::AddUnique(list, std::vector<int>{2, 3, 3});
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
}

TEST(Lists, ShuffleKeepsTheItemsAndRepeatsWithTheSameSeed)
{
    std::vector<int> empty;
    std::vector<int> one{7};
    // Lists of no items and of one item have nothing to swap and must come through unharmed.
    ListExtensions::Shuffle(empty);
    ListExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});

    const std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::vector<int> a = items;
    std::vector<int> b = items;
    engine::Random::Seed(42);
    ListExtensions::Shuffle(a);
    // Seeding again puts the generator back where it stood before the first shuffle; without this
    // the second would continue the sequence and give another order.
    engine::Random::Seed(42);
    ListExtensions::Shuffle(b);
    EXPECT_EQ(a, b);
    // This holds for the seed used here. A shuffle may by chance return the original order, so a
    // new seed or algorithm needs a fresh look at this line.
    EXPECT_NE(a, items);
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, items);
}

TEST(Enums, TryParseReadsNamesListsAndNumbers)
{
    // Starts from a value other than zero, so that the zero written by a failed parse can be told
    // from a variable left alone.
    DragMode mode = DragMode::Rotation;
    EXPECT_TRUE(EnumHelpers::TryParse("eventonly", true, mode));
    EXPECT_EQ(mode, DragMode::EventOnly);
    EXPECT_FALSE(EnumHelpers::TryParse("eventonly", false, mode));
    EXPECT_EQ(mode, DragMode::Translation) << "a failure gives the zero value";
    mode = DragMode::Rotation;
    EXPECT_FALSE(EnumHelpers::TryParse("", true, mode));
    EXPECT_EQ(mode, DragMode::Translation);
    EXPECT_FALSE(EnumHelpers::TryParse("  ", true, mode));

    Constraint constraint = Constraint::None;
    EXPECT_TRUE(EnumHelpers::TryParse(" X_Locked , Y_Locked ", false, constraint));
    EXPECT_EQ(static_cast<int>(constraint), 3) << "names of a list are or'd";
    EXPECT_TRUE(EnumHelpers::TryParse("7", false, constraint));
    EXPECT_EQ(static_cast<int>(constraint), 7) << "a number no value has is accepted";
    // A trailing comma leaves an empty name in the list, which fails the whole text even though
    // the first name is known.
    EXPECT_FALSE(EnumHelpers::TryParse("X_Locked,", false, constraint));
    EXPECT_FALSE(EnumHelpers::TryParse("2x", false, constraint));
}

TEST(Geometry, TheCentroidOfASquareEitherWayRound)
{
    // The same corners in opposite directions. The signed area changes its sign with the
    // direction, but the centroid must not.
    const std::array<Vector2, 4> square{Vector2{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    const std::array<Vector2, 4> reversed{Vector2{0, 2}, {2, 2}, {2, 0}, {0, 0}};
    EXPECT_EQ(Tools::GetCentroid(square), (Vector2{1, 1}));
    EXPECT_EQ(Tools::GetCentroid(reversed), (Vector2{1, 1}));
    // No points have no centre, and the result is NaN in both parts, which compares unequal even
    // to itself; hence isnan.
    const Vector2 none = Tools::GetCentroid(std::span<const Vector2>());
    EXPECT_TRUE(std::isnan(none.x) && std::isnan(none.y));
}

TEST(Geometry, ScalingAColliderScalesEachOutlineAboutItsCentroid)
{
    engine::World world;
    auto& collider = world.CreateObject("Rock").AddComponent<engine::PolygonCollider2D>();
    collider.SetPath(0, {{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    collider.SetPath(1, {{10, 10}, {12, 10}, {12, 12}, {10, 12}});
    // The outlines have their centroids at (1, 1) and (11, 11). A corner moves to centroid +
    // (corner - centroid) * ratio, so 0 becomes 1 + (0 - 1) * 0.5 = 0.5 in the first and 10
    // becomes 10.5 in the second. Scaling both about one shared point would move them towards each
    // other.
    Tools::Scale(collider, 0.5f);
    EXPECT_EQ(collider.GetPath(0), (std::vector<Vector2>{{0.5f, 0.5f}, {1.5f, 0.5f}, {1.5f, 1.5f}, {0.5f, 1.5f}}));
    EXPECT_EQ(collider.GetPath(1), (std::vector<Vector2>{{10.5f, 10.5f}, {11.5f, 10.5f}, {11.5f, 11.5f}, {10.5f, 11.5f}}));
    // Works on the outline already halved: 0.5 becomes 1 + (0.5 - 1) * -1 = 1.5. The size stays
    // and each corner changes places with the opposite one.
    Tools::Scale(collider, -1.0f);
    EXPECT_EQ(collider.GetPath(0), (std::vector<Vector2>{{1.5f, 1.5f}, {0.5f, 1.5f}, {0.5f, 0.5f}, {1.5f, 0.5f}}))
        << "a negative ratio mirrors through the centroid";
}

TEST(Ranges, ConvertRangeMapsWithoutClamping)
{
    // 15 lies one and a half times along 0..10 and so gives 150, outside the target range. The
    // next case has a falling target: 100 + 0.25 * (0 - 100) = 75.
    EXPECT_FLOAT_EQ(Tools::ConvertRange(0, 10, 0, 100, 15), 150);
    EXPECT_FLOAT_EQ(Tools::ConvertRange(0, 10, 100, 0, 2.5f), 75);
    // A source range of no width divides 1 by 0, which in floating point is infinity and not a
    // trap.
    EXPECT_TRUE(std::isinf(Tools::ConvertRange(1, 1, 0, 1, 2)));
}

TEST(Chance, RandomSignIsPlusOrMinusOneAndGivesBoth)
{
    engine::Random::Seed(7);
    int plus = 0;
    int minus = 0;
    for (int i = 0; i < 200; ++i)
        (Tools::RandomSign() == 1 ? plus : minus) += 1;
    EXPECT_EQ(plus + minus, 200);
    // An even chance gives about 100 of each in 200 draws, so 60 leaves wide room while still
    // catching a sign that hardly ever comes.
    EXPECT_GT(plus, 60);
    EXPECT_GT(minus, 60);
}

class Waiter : public engine::Component {
    QUOR_OBJECT(Waiter, engine::Component)

public:
    // The condition is taken by value because a coroutine keeps its parameters in its own frame,
    // where they last across the frames it waits; a reference to a temporary would dangle.
    engine::Routine WaitThenMark(std::function<bool()> condition)
    {
        co_await Tools::PauseWhile(std::move(condition));
        done = true;
    }
    bool done = false;
};

QUOR_REGISTER(Waiter) {}

TEST(Routines, PauseWhileEndsOnceTheConditionHolds)
{
    engine::World world;
    auto& waiter = world.CreateObject("Waiter").AddComponent<Waiter>();
    bool open = false;
    // The routine waits while the condition is false and goes on once it is true. The lambda
    // refers to the local variable, so setting that later is seen at the next tick.
    waiter.StartRoutine(waiter.WaitThenMark([&open] { return open; }));
    world.Tick();
    world.Tick();
    EXPECT_FALSE(waiter.done);
    open = true;
    world.Tick();
    EXPECT_TRUE(waiter.done);

    waiter.done = false;
    // An empty function means there is nothing to wait for. No tick follows, so the routine must
    // run to its end inside StartRoutine.
    waiter.StartRoutine(waiter.WaitThenMark(nullptr));
    EXPECT_TRUE(waiter.done) << "no condition ends at once";
}

TEST(Searches, InactiveComponentsOfTheActiveSceneAndTheFirstStateMachine)
{
    engine::World world;
    engine::SceneObject& room = world.CreateObject("Room");
    engine::SceneObject& shelf = world.CreateObject("Shelf");
    shelf.SetParent(&room);
    auto& first = room.AddComponent<engine::StateMachine>();
    room.AddComponent<engine::StateMachine>();
    auto& hidden = shelf.AddComponent<engine::StateMachine>();
    shelf.SetActive(false);
    // Takes the object out of the active scene, so the state machine added to it next must be
    // missing from the search.
    world.CreateObject("Lobby").SurviveSceneLoads();
    world.FindObject("Lobby")->AddComponent<engine::StateMachine>();

    const auto all = Tools::FindObjectOfTypeIncludeInactivated<engine::StateMachine>();
    // Three are the two on the room and the one on the inactive shelf. An assertion, since the
    // lines below index into the result, where the parent's components come before the child's.
    ASSERT_EQ(all.size(), 3u) << "the scene that outlives loads is not searched";
    EXPECT_EQ(all[0], &first);
    EXPECT_EQ(all[2], &hidden);
    EXPECT_EQ(SceneObjectExtension::GetStateMachine(room), &first);
    EXPECT_EQ(SceneObjectExtension::GetStateMachine(world.CreateObject("Bare")), nullptr);
}

} // namespace
} // namespace utilitiestest
