#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/LayerMask.h"
#include "engine/Math.h"

namespace engine {
class Rigidbody2D;
class StateMachine;
} // namespace engine

// The ball of the brick-breaking game: a 2D body launched by the scene that bounces off walls and
// bricks under the physics, rebounds off the paddle by where it hits it and how fast the paddle moves,
// and, once launched, never flies too flat and keeps its speed between _normalSpeed and _maximumSpeed.
//
// The paddle's state machine publishes the paddle's horizontal velocity in its float variable
// "VelocityX". Units: world units per second, degrees.
class Ball : public engine::Component {
    QUOR_OBJECT(Ball, engine::Component)

public:
    // Sets the body moving along _launchDirection at _normalSpeed.
    void Launch();
    // The same along `angle` degrees counter-clockwise from +x.
    void Launch(float angle);

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    void LaunchAlong(engine::Vector2 direction);
    // The paddle's "VelocityX", or 0 (reported once) when the machine or the variable is missing.
    float PaddleVelocityX();

    float _normalSpeed = 30.0f;
    engine::Vector3 _launchDirection;
    float _maxBounceAngle = 45.0f;
    float raquetteMoveInfluence = 30.0f;
    float _maximumSpeed = 35.0f;
    float _minimumVerticalMovement = 0.1f;
    engine::LayerMask _paddleMask;
    engine::Handle<engine::StateMachine> _raquetteFSM;

    bool _hasBeenLaunched = false;
    engine::Handle<engine::Rigidbody2D> _rigidbody;
    bool _paddleReported = false;
};
