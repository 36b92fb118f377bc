/*
 * Moves rows of bricks a small step per frame from coroutines, each brick heading for a slot
 * counted inwards from a board edge. No slot is stored: each frame works them out again from the
 * active bricks, so when one is deactivated, those behind it close the gap. Start has to run
 * first, because it derives the values EscapeSpeed uses and records the positions that
 * RestorePositions returns to.
 */
#include "puzzles/BricksEscape.h"

#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/physics/PhysicsText.h"

QUOR_REGISTER(BricksEscape)
{
    type.Field("_lines", &BricksEscape::_lines)
        .Field("_ball", &BricksEscape::_ball)
        .Field("_minPosX", &BricksEscape::_minPosX)
        .Field("_maxPosX", &BricksEscape::_maxPosX)
        .Field("_brickWidth", &BricksEscape::_brickWidth)
        .Field("_speed", &BricksEscape::_speed)
        .Field("_minSpeed", &BricksEscape::_minSpeed)
        .Field("_maxSpeed", &BricksEscape::_maxSpeed);
    type.Method("StartEscape", &BricksEscape::StartEscape)
        .Method("RestorePositions", &BricksEscape::RestorePositions)
        .Method("GoLeftRoutine", &BricksEscape::GoLeftRoutine)
        .Method("GoRightRoutine", &BricksEscape::GoRightRoutine);
}

namespace {

// Moves by at most `maxDistance` in a straight line, never past the target and never away from it.
engine::Vector3 MoveTowards(engine::Vector3 current, engine::Vector3 target, float maxDistance)
{
    const engine::Vector3 way = target - current;
    const float distance = way.Magnitude();
    if (distance <= maxDistance)
        return target;
    // Written as a negation so that a NaN step also leaves the brick in place. Past this line
    // distance > maxDistance > 0, so the division cannot be by zero: 10 units away with a step of
    // 0.5, the brick covers 0.05 of the way.
    if (!(maxDistance > 0.0f))
        return current;
    return current + way * (maxDistance / distance);
}

// The slot sets all three coordinates, so a brick also moves towards the height of the row's first
// child and towards z 0.
void Step(engine::SceneObject& brick, engine::Vector3 slot, float distance)
{
    brick.SetPosition(MoveTowards(brick.Position(), slot, distance));
}

float DeltaTime() { return engine::World::Current().GetTime().deltaTime; }

} // namespace

void BricksEscape::Start()
{
    // Derived once, so a later change to _minSpeed or to either board edge does not reach
    // EscapeSpeed.
    _deltaSpeed = _maxSpeed - _minSpeed;
    _boardWidth = _maxPosX - _minPosX;
    const std::string place = engine::physics_text::PlaceOf(*this);
    if (!(_boardWidth > 0.0f))
        engine::Log::Error(place + ": _maxPosX " + engine::physics_text::Text(_maxPosX) +
                           " must be greater than _minPosX " + engine::physics_text::Text(_minPosX) +
                           "; every brick escapes at _minSpeed");
    // A reported entry stays in the list; the loops that move or restore bricks skip it by the
    // same two tests.
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        BrickLine* line = _lines[i].Get();
        const std::string entry = place + ": _lines[" + std::to_string(i) + "]";
        if (!line)
            engine::Log::Error(entry + " is none; write a row as {\"type\": \"BrickLine\", \"settings\": "
                                       "{\"_transform\": {\"ref\": \"ROW\"}}}; it is left out");
        else if (!line->_transform)
            engine::Log::Error(entry + " has no _transform; the row is left out");
        else
            line->RecordPositions();
    }
}

void BricksEscape::StartEscape()
{
    // A second escape alongside the first would add its steps to it and double every brick's speed.
    if (engine::World::Current().Routines().IsRunning(_escape))
        return;
    _escape = StartRoutine(EscapeRoutine());
}

void BricksEscape::RestorePositions()
{
    // Stopped before the bricks are put back, or a routine still running would move them off their
    // recorded places in a later frame.
    StopAllRoutines();
    for (const engine::Handle<BrickLine>& line : _lines)
        if (const BrickLine* record = line.Get())
            record->RestorePositions();
}

engine::Routine BricksEscape::EscapeRoutine()
{
    for (;;) {
        const engine::SceneObject* ball = _ball.Get();
        // Checked every frame, since the ball can disappear during the escape. The routine then
        // ends and the bricks stay where they are.
        if (!ball) {
            engine::Log::Error(engine::physics_text::PlaceOf(*this) + ": _ball is none; the bricks do not escape");
            co_return;
        }
        const float ballX = ball->Position().x;
        const float deltaTime = DeltaTime();
        for (const engine::Handle<BrickLine>& line : _lines)
            if (const BrickLine* record = line.Get())
                if (engine::SceneObject* row = record->_transform.Get())
                    EscapeRow(*row, ballX, deltaTime);
        co_await engine::NextFrame();
    }
}

void BricksEscape::EscapeRow(engine::SceneObject& row, float ballX, float deltaTime) const
{
    const std::size_t count = row.ChildCount();
    if (count == 0)
        return;
    const float y = row.Child(0)->Position().y;
    engine::Vector3 leftSlot{_minPosX, y, 0.0f};
    engine::Vector3 rightSlot{_maxPosX, y, 0.0f};

    // Child order decides the split: the first brick right of the ball and every later one go right.
    std::size_t split = count;
    // The position test comes before the active test, so an inactive brick right of the ball also
    // ends the left group. If no brick lies to the right, split stays at count and the second loop
    // does nothing.
    for (std::size_t i = 0; i < count; ++i) {
        engine::SceneObject& brick = *row.Child(i);
        const float x = brick.Position().x;
        if (x > ballX) {
            split = i;
            break;
        }
        if (!brick.ActiveSelf())
            continue;
        // The slot advances only past active bricks. With _minPosX 0 and _brickWidth 2, three
        // active bricks head for 0, 2 and 4; if the second is inactive, the third heads for 2.
        Step(brick, leftSlot, EscapeSpeed(std::fabs(x - ballX)) * deltaTime);
        leftSlot.x += _brickWidth;
    }
    // Runs from the last child back, so that one gets the edge slot and the child order is kept.
    // The test precedes the decrement, so the body sees count - 1 down to split.
    for (std::size_t i = count; i-- > split;) {
        engine::SceneObject& brick = *row.Child(i);
        if (!brick.ActiveSelf())
            continue;
        Step(brick, rightSlot, EscapeSpeed(std::fabs(brick.Position().x - ballX)) * deltaTime);
        rightSlot.x -= _brickWidth;
    }
}

float BricksEscape::EscapeSpeed(float distance) const
{
    // Beyond one board width the speed stays at _minSpeed instead of falling below it and turning
    // negative, which would send far bricks away from their slots. A board without width counts every
    // brick as that far.
    const float share = distance < _boardWidth ? distance / _boardWidth : 1.0f;
    // With speeds 2 to 5 and a board 10 wide, a brick 5 units away moves at 5 - 3 * 0.5 = 3.5.
    return _maxSpeed - _deltaSpeed * share;
}

engine::Routine BricksEscape::GoLeftRoutine()
{
    for (;;) {
        PackRows(true, DeltaTime());
        co_await engine::NextFrame();
    }
}

engine::Routine BricksEscape::GoRightRoutine()
{
    for (;;) {
        PackRows(false, DeltaTime());
        co_await engine::NextFrame();
    }
}

void BricksEscape::PackRows(bool left, float deltaTime) const
{
    for (const engine::Handle<BrickLine>& line : _lines) {
        const BrickLine* record = line.Get();
        const engine::SceneObject* row = record ? record->_transform.Get() : nullptr;
        if (!row || row->ChildCount() == 0)
            continue;
        const std::size_t count = row->ChildCount();
        engine::Vector3 slot{left ? _minPosX : _maxPosX, row->Child(0)->Position().y, 0.0f};
        // n counts from the packing edge: of four children, packing left visits 0, 1, 2, 3 and
        // packing right 3, 2, 1, 0, so bricks never have to change order.
        for (std::size_t n = 0; n < count; ++n) {
            engine::SceneObject& brick = *row->Child(left ? n : count - 1 - n);
            if (!brick.ActiveSelf())
                continue;
            Step(brick, slot, _speed * deltaTime);
            slot.x += left ? _brickWidth : -_brickWidth;
        }
    }
}
