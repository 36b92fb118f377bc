/*
 * Checks how rows of bricks slide away from the ball and pack against the edges of the board.
 * BoardJson writes a scene with a ball, rows and a BricksEscape; Board loads it and reads the
 * bricks' x positions in child order. The tests start the escape directly or by method name, let
 * frames pass, and compare positions or speeds. Speeds come from how far a brick moved in a single
 * frame, so those tests read the positions right before and right after one step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "PuzzlePhysicsKit.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "puzzles/BricksEscape.h"

namespace puzzletest {
namespace {

// The time of one frame at 60 frames a second. Dividing a brick's movement in one step by it gives
// the speed, which holds only while the world ticks at that rate.
constexpr float Frame = 1.0f / 60.0f;

std::string Number(float value) { return std::to_string(value); }

// A board from x = -5 to 5 with slots 1 unit apart, the ball at `ballX`, and the row "Row" whose bricks
// stand at y = 2 and the given x, in child order. `lines` and `board` replace the rows and the edges.
std::string BoardJson(float ballX, const std::vector<float>& bricks, const std::string& lines = "",
                      const std::string& board = R"("_minPosX": -5, "_maxPosX": 5)")
{
    std::string children;
    for (std::size_t i = 0; i < bricks.size(); ++i)
        children += std::string(i ? ", " : "") + R"({"name": "Brick)" + std::to_string(i) + R"(", "position": [)" +
                    Number(bricks[i]) + ", 2]}";
    // A given `lines` must be a whole JSON array, and `board` the two edge settings without a
    // comma at the end. The minimum and maximum speeds are not written, so the tests rely on the
    // component's own values of 2 and 5.
    return R"({"objects": [
        {"id": "ball", "name": "Ball", "position": [)" + Number(ballX) + R"(, 0]},
        {"id": "row", "name": "Row", "children": [)" + children + R"(]},
        {"id": "emptyRow", "name": "EmptyRow"},
        {"name": "Bricks", "components": [{"id": "escape", "type": "BricksEscape", "settings": {
            "_lines": )" + (lines.empty() ? R"([{"type": "BrickLine", "settings": {"_transform": {"ref": "row"}}}])" : lines) +
           R"(, "_ball": {"ref": "ball"}, )" + board + R"(, "_brickWidth": 1, "_speed": 3}}]}]})";
}

// Owns the world, with unowned pointers to the component and the row under test.
class Board {
public:
    explicit Board(const std::string& json)
    {
        Load(world, json);
        escape = world.FindObject("Bricks")->GetComponent<BricksEscape>();
        row = world.FindObject("Row");
    }

    // Inactive bricks are included, so an index here is the brick's child index whether or not it
    // takes part in the escape.
    std::vector<float> Xs() const
    {
        std::vector<float> xs;
        for (std::size_t i = 0; i < row->ChildCount(); ++i)
            xs.push_back(row->Child(i)->Position().x);
        return xs;
    }
    void Ticks(int frames)
    {
        for (int i = 0; i < frames; ++i)
            world.Tick();
    }

    engine::World world;
    BricksEscape* escape = nullptr;
    engine::SceneObject* row = nullptr;
};

TEST(BricksEscape, ABrickEscapesAtMaxSpeedLevelWithTheBallDownToMinSpeedFromOneBoardWidthOn)
{
    // The board is 10 wide; the bricks right of the ball head for the slots 3, 4 and 5.
    Board board(BoardJson(0.0f, {0.0f, 5.0f, 10.0f, 20.0f}));
    // The first step runs in the call, over the last frame's time.
    const std::vector<float> before = board.Xs();
    Call(*board.escape, "StartEscape");
    const std::vector<float> after = board.Xs();
    // The speed falls in a line from 5 beside the ball to 2 at a distance of 10 and stays there: 5
    // - 3 * 0 = 5, 5 - 3 * 0.5 = 3.5, 5 - 3 * 1 = 2, and the brick at 20 is held at 2 instead of
    // dropping to -1. The first brick, level with the ball, heads for the left edge, so all four
    // move left and the differences are positive.
    const float expected[] = {5.0f, 3.5f, 2.0f, 2.0f};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR((before[i] - after[i]) / Frame, expected[i], 1e-3f)
            << "brick " << i << " moves left, towards its slot, at this speed";
}

TEST(BricksEscape, ASecondStartEscapeDoesNotSpeedTheBricksUpAndNoBrickMovesWhileTimeStands)
{
    Board board(BoardJson(0.0f, {0.0f}));
    board.escape->StartEscape();
    board.escape->StartEscape();
    // Read after both calls, so steps made inside them do not count, just the one made by the
    // tick.
    const float before = board.Xs()[0];
    board.Ticks(1);
    // The ball is at 0 and the brick left of it, so -before is their distance. From x = -0.1, for
    // example, the speed is 5 - 3 * 0.01 = 4.97; two escapes running side by side would give about
    // twice that.
    EXPECT_NEAR((before - board.Xs()[0]) / Frame, 5.0f - 3.0f * (-before / 10.0f), 1e-3f) << "one step a frame";

    board.world.SetTimeScale(0.0f);
    const float paused = board.Xs()[0];
    board.Ticks(3);
    EXPECT_EQ(board.Xs()[0], paused);
}

// A row and the places its bricks must end at; `inactive` holds child indices, and `packed` is in
// child order.
struct PackingCase {
    const char* name;
    float ballX;
    std::vector<float> bricks;
    std::set<std::size_t> inactive;
    std::vector<float> packed;
};

TEST(BricksEscape, BricksPackAtTheEdgeOfTheirSideOfTheBallInChildOrder)
{
    // Left bricks fill slots from -5 upwards, and right bricks end at 5, so two of them take 4 and
    // 5. The split goes by child order: with x = -1, 2, -2 and the ball at 0, the second child is
    // the first one right of the ball, so the third goes right as well and lands on 5.
    const PackingCase cases[] = {
        {"two each side", 0.0f, {-3.0f, -1.0f, 2.0f, 4.0f}, {}, {-5.0f, -4.0f, 4.0f, 5.0f}},
        {"a brick level with the ball goes left", 0.0f, {0.0f, 1.0f}, {}, {-5.0f, 5.0f}},
        {"from the first child right of the ball on, all go right", 0.0f, {-1.0f, 2.0f, -2.0f}, {}, {-5.0f, 4.0f, 5.0f}},
        {"ball left of every brick", -10.0f, {-3.0f, -1.0f, 2.0f}, {}, {3.0f, 4.0f, 5.0f}},
        {"ball right of every brick", 10.0f, {-3.0f, -1.0f, 2.0f}, {}, {-5.0f, -4.0f, -3.0f}},
        {"an inactive brick neither moves nor takes a slot", 0.0f, {-3.0f, -2.0f, -1.0f, 3.0f}, {1}, {-5.0f, -2.0f, -4.0f, 5.0f}},
    };
    for (const PackingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Board board(BoardJson(c.ballX, c.bricks));
        // Done before the escape starts, so that the slots are shared out without these bricks.
        for (std::size_t i : c.inactive)
            board.row->Child(i)->SetActive(false);
        board.escape->StartEscape();
        // 400 frames are about 6.7 seconds, enough for 13 units even at the lowest speed of 2,
        // while the longest way here is 7 units. The exact comparison below needs bricks to land
        // on their slots, not just near them.
        board.Ticks(400);
        EXPECT_EQ(board.Xs(), c.packed);
    }
}

TEST(BricksEscape, RestorePositionsStopsTheEscapeAndPutsEveryRecordedBrickBack)
{
    Board board(BoardJson(0.0f, {-3.0f, -1.0f, 2.0f, 4.0f}));
    const std::vector<float> layout = board.Xs();
    board.escape->StartEscape();
    board.Ticks(30);
    // Switched off halfway, so this brick has left its recorded place and must be put back
    // although it is inactive.
    board.row->Child(1)->SetActive(false);
    board.Ticks(30);
    // Added after the escape began, when the positions had already been recorded.
    engine::SceneObject& late = board.world.CreateObject("LateBrick");
    late.SetParent(board.row);
    late.SetPosition({7.0f, 2.0f, 0.0f});

    Call(*board.escape, "RestorePositions");
    std::vector<float> restored = layout;
    restored.push_back(7.0f);
    EXPECT_EQ(board.Xs(), restored) << "the inactive brick too; the brick added later has no record and stays";
    board.Ticks(10);
    EXPECT_EQ(board.Xs(), restored) << "the escape is stopped";

    board.row->Child(1)->SetActive(true);
    board.escape->StartEscape();
    board.Ticks(1);
    EXPECT_LT(board.Xs()[0], layout[0]) << "the escape can start again";
}

TEST(BricksEscape, ThePackingRoutinesStartedByNameMoveEveryActiveBrickAtSpeed)
{
    Board board(BoardJson(0.0f, {-1.0f, 2.0f}));
    Call(*board.escape, "GoLeftRoutine");
    board.Ticks(1);
    // Two steps of 3 / 60 = 0.05 take the brick from -1 to -1.1. The other brick also goes left
    // although it is right of the ball: this routine does not split the row, and it uses the fixed
    // _speed of 3 instead of a speed by distance.
    EXPECT_NEAR(board.Xs()[0], -1.0f - 2.0f * 3.0f * Frame, 1e-4f) << "its first step at once, then one per frame";
    EXPECT_NEAR(board.Xs()[1], 2.0f - 2.0f * 3.0f * Frame, 1e-4f);
    // Ends the leftward routine before the rightward one starts, as both would otherwise pull at
    // the same bricks.
    board.escape->RestorePositions();
    Call(*board.escape, "GoRightRoutine");
    board.Ticks(400);
    EXPECT_EQ(board.Xs(), (std::vector<float>{4.0f, 5.0f}));
}

TEST(BricksEscape, ABoardWithoutWidthRowsWithoutBricksAndMissingRowsAreReportedAndTheRestEscapes)
{
    // Must exist before the board is built, because the errors checked first are written while the
    // scene loads.
    engine::LogCapture log;
    Board board(BoardJson(0.0f, {-1.0f, 1.0f},
                          R"([null, {"type": "BrickLine", "settings": {"_transform": {"ref": "emptyRow"}}},
                              {"type": "BrickLine"}, {"type": "BrickLine", "settings": {"_transform": {"ref": "row"}}}])",
                          R"("_minPosX": 0, "_maxPosX": 0)"));
    // The exact list also shows that the empty row at index 1 is accepted without a message and
    // that a bad row does not stop the later ones from being read.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              (std::vector<std::string>{
                  R"(BricksEscape on "Bricks": _maxPosX 0 must be greater than _minPosX 0; every brick escapes at _minSpeed)",
                  R"(BricksEscape on "Bricks": _lines[0] is none; write a row as {"type": "BrickLine", "settings": {"_transform": {"ref": "ROW"}}}; it is left out)",
                  R"(BricksEscape on "Bricks": _lines[2] has no _transform; the row is left out)"}));
    const std::vector<float> before = board.Xs();
    board.escape->StartEscape();
    const std::vector<float> after = board.Xs();
    // Both edges are at 0, so the brick at -1 moves right and the one at 1 moves left, hence the
    // absolute value. Without a width to measure distance by, both use the minimum speed of 2.
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_NEAR(std::fabs(before[i] - after[i]) / Frame, 2.0f, 1e-3f) << "brick " << i;
    board.escape->RestorePositions();
    EXPECT_EQ(board.Xs(), before);
}

TEST(BricksEscape, WithoutABallTheEscapeIsReportedAndNothingMoves)
{
    engine::LogCapture log;
    Board board(BoardJson(0.0f, {-1.0f, 2.0f}));
    // The reference was good when the scene loaded, so the ball has to be checked again when the
    // escape starts.
    board.world.Destroy(*board.world.FindObject("Ball"));
    board.escape->StartEscape();
    board.Ticks(5);
    EXPECT_EQ(board.Xs(), (std::vector<float>{-1.0f, 2.0f}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, R"(BricksEscape on "Bricks": _ball is none; the bricks do not escape)"));
}

} // namespace
} // namespace puzzletest
