/*
 * Launches a physics body, then overrides its velocity in two places: at each fixed step for angle
 * and speed, and on paddle hits for the rebound. Start must have stored the body before a launch,
 * since both Launch overloads end in LaunchAlong, which returns without one. LaunchAlong also sets
 * _hasBeenLaunched, and FixedUpdate leaves the body alone until then.
 */
#include "puzzles/Ball.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsText.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/state/StateMachine.h"

QUOR_REGISTER(Ball)
{
    type.Field("_normalSpeed", &Ball::_normalSpeed)
        .Field("_launchDirection", &Ball::_launchDirection)
        .Field("_maxBounceAngle", &Ball::_maxBounceAngle)
        .Field("raquetteMoveInfluence", &Ball::raquetteMoveInfluence)
        .Field("_maximumSpeed", &Ball::_maximumSpeed)
        .Field("_minimumVerticalMovement", &Ball::_minimumVerticalMovement)
        .Field("_paddleMask", &Ball::_paddleMask)
        .Field("_raquetteFSM", &Ball::_raquetteFSM);
    // &Ball::Launch alone is ambiguous, so each cast picks one overload.
    type.Method("Launch", static_cast<void (Ball::*)()>(&Ball::Launch))
        .Method("Launch", static_cast<void (Ball::*)(float)>(&Ball::Launch));
}

namespace {

engine::Vector2 RotateZ(engine::Vector2 v, float degrees)
{
    return engine::Quaternion::AngleZ(degrees).Rotate(v).XY();
}

} // namespace

void Ball::Start()
{
    if (engine::Rigidbody2D* body = GetComponent<engine::Rigidbody2D>())
        _rigidbody = body;
    else
        engine::Log::Error(engine::physics_text::PlaceOf(*this) + ": the ball has no Rigidbody2D; it cannot be launched");
}

void Ball::Launch()
{
    // Only the heading counts, not the length: (0, 5, 0) and (0, 1, 0) launch alike.
    const engine::Vector3 direction = _launchDirection.Normalized();
    LaunchAlong({direction.x, direction.y});
}

void Ball::Launch(float angle)
{
    const float radians = angle * engine::Deg2Rad;
    LaunchAlong({std::cos(radians), std::sin(radians)});
}

void Ball::LaunchAlong(engine::Vector2 direction)
{
    engine::Rigidbody2D* body = _rigidbody.Get();
    if (!body)
        return;
    body->SetIsKinematic(false);
    body->SetVelocity(direction * _normalSpeed);
    _hasBeenLaunched = true;
}

void Ball::FixedUpdate()
{
    engine::Rigidbody2D* body = _rigidbody.Get();
    if (!_hasBeenLaunched || !body)
        return;
    const engine::Vector2 velocity = body->Velocity();
    float speed = velocity.Magnitude();
    engine::Vector2 direction = velocity.Normalized();

    // With m = 0.1 and velocity (30, 1), direction.y is 0.03, so the direction becomes (0.9, 0.1),
    // normalised to (0.994, 0.110). Signs are kept; an exact 0 counts as right or up.
    const float m = _minimumVerticalMovement;
    if (-m < direction.y && direction.y < m) {
        // Normalised again, so the flight keeps its speed: (1 - m, m) alone is shorter than 1.
        direction = engine::Vector2{direction.x < 0.0f ? m - 1.0f : 1.0f - m, direction.y < 0.0f ? -m : m}.Normalized();
        body->SetVelocity(direction * speed);
    }
    // With the default limits, 28 becomes 30, 40 becomes 35 and 32 passes. The direction may
    // already be the corrected one, so this second write keeps the new angle.
    if (speed < _normalSpeed || speed > _maximumSpeed) {
        speed = speed < _normalSpeed ? _normalSpeed : _maximumSpeed;
        body->SetVelocity(direction * speed);
    }
}

void Ball::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    const engine::Collider2D* paddle = collision.collider.Get();
    engine::Rigidbody2D* body = _rigidbody.Get();
    if (!paddle || !body || !_paddleMask.Contains(paddle->GetSceneObject().Layer()))
        return;
    const engine::Vector2 velocity = body->Velocity();
    engine::Vector2 direction = velocity;
    // Only a first contact with an upward normal steers the rebound; otherwise the ball keeps its
    // heading and just gets _normalSpeed.
    if (collision.ContactCount() > 0 && collision.contacts[0].normal.y > 0.0f) {
        engine::Log::Info("Rigidbody : " + engine::physics_text::Text(velocity));
        const float offset = PaddleVelocityX() * raquetteMoveInfluence;
        engine::Log::Info("Offset Move " + engine::physics_text::Text(engine::Vector2{offset, 0.0f}));
        const float halfWidth = paddle->GetBounds().extents.x;
        const float hit = GetSceneObject().Position().x - paddle->GetSceneObject().Position().x;
        // A paddle without width has no ends to turn the rebound towards.
        const float share = halfWidth > 0.0f ? hit / halfWidth : 0.0f;
        // A still paddle of half width 2, hit 1 unit right of its centre, gives share 0.5 and
        // turns straight up by -22.5 degrees, to the right. Paddle motion leans the vector first:
        // an offset of 0.3 beside 1 is about 17 degrees.
        direction = RotateZ({offset, 1.0f}, -(share * _maxBounceAngle));
    }
    body->SetVelocity(direction.Normalized() * _normalSpeed);
}

float Ball::PaddleVelocityX()
{
    engine::StateMachine* machine = _raquetteFSM.Get();
    const engine::Variable* variable = machine ? machine->FindVariable("VelocityX", engine::ValueType::Float) : nullptr;
    if (variable)
        return variable->value.AsFloat();
    // Set once and not cleared, so repeated hits do not flood the log.
    if (!_paddleReported) {
        _paddleReported = true;
        engine::Log::Error(engine::physics_text::PlaceOf(*this) +
                           (machine ? ": _raquetteFSM has no float variable \"VelocityX\""
                                    : ": _raquetteFSM is none") +
                           "; the paddle's motion does not tilt the rebound");
    }
    return 0.0f;
}
