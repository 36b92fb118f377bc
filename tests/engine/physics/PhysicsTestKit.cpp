/*
 * Turns contact callbacks into text entries that tests can compare, and keeps the full Collision2D
 * of collision callbacks beside them.
 */
#include "PhysicsTestKit.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics3D.h"

namespace physicstest {

QUOR_REGISTER(ContactLog) { type.Field("label", &ContactLog::_label); }

std::vector<std::string> ContactLog::Texts() const
{
    std::vector<std::string> texts;
    for (const Entry& entry : _entries)
        texts.push_back(entry.text);
    return texts;
}

void ContactLog::Note(const char* callback, const std::string& other)
{
    // The 3D trigger callbacks come through here too and are stamped with the same 2D step count.
    _entries.push_back({_label + ":" + callback + ":" + other, engine::Physics2D::Current().StepCount()});
}

void ContactLog::NoteCollision(const char* callback, const engine::Collision2D& collision)
{
    // The collider reference can be empty, which is noted as "none".
    const engine::Collider2D* other = collision.collider.Get();
    Note(callback, other ? other->Name() : "none");
    _collisions.push_back(collision);
}

} // namespace physicstest
