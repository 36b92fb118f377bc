#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/RoutineScheduler.h"
#include "engine/SceneObject.h"
#include "puzzles/BrickLine.h"

// Drives the rows of bricks of the brick-breaking game: on StartEscape the bricks of every row part
// around the ball, those left of it packing at the left edge of the board and the others at the right,
// nearer bricks faster, following the ball every frame until RestorePositions puts them back.
//
// Units: world units and seconds of game time.
class BricksEscape : public engine::Component {
    QUOR_OBJECT(BricksEscape, engine::Component)

public:
    // Starts the escape; while one runs, a second call changes nothing.
    void StartEscape();
    // Stops the escape and the packing routines, then puts every brick back where it stood before the
    // first frame.
    void RestorePositions();

    void Start() override;

private:
    engine::Routine EscapeRoutine();
    // Pack every row at the left (or right) edge at `_speed`, whatever the ball does. Only scene data
    // starts them, by name.
    engine::Routine GoLeftRoutine();
    engine::Routine GoRightRoutine();

    // One step of the escape for one row, around the ball's world x.
    void EscapeRow(engine::SceneObject& row, float ballX, float deltaTime) const;
    // Units per second of a brick `distance` from the ball: _maxSpeed level with it, _minSpeed from one
    // board width on.
    float EscapeSpeed(float distance) const;
    // One step of packing every row at one edge at `_speed`.
    void PackRows(bool left, float deltaTime) const;

    std::vector<engine::Handle<BrickLine>> _lines = std::vector<engine::Handle<BrickLine>>(4);
    engine::Handle<engine::SceneObject> _ball;
    float _minPosX = 0.0f;
    float _maxPosX = 0.0f;
    float _brickWidth = 0.0f;
    float _speed = 0.0f;
    float _minSpeed = 2.0f;
    float _maxSpeed = 5.0f;
    float _deltaSpeed = 0.0f;
    float _boardWidth = 0.0f;

    engine::RoutineHandle _escape;
};
