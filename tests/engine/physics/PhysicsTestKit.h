#pragma once

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physicstest {

// Ticks real frames until `steps` more fixed steps have run. With the default clock (60 frames a
// second) and fixed step (0.02 s), five steps fall into every six frames.
inline void RunSteps(engine::World& world, int steps)
{
    const long target = world.GetSystem<engine::Physics2D>().StepCount() + steps;
    while (world.GetSystem<engine::Physics2D>().StepCount() < target)
        world.Tick();
}

// A box collider on a new root object, with a body of `type` unless it is static.
inline engine::SceneObject& MakeBox(engine::World& world, const std::string& name, engine::Vector2 position,
                                    engine::Vector2 size = {1.0f, 1.0f}, engine::RigidbodyType2D* type = nullptr)
{
    engine::SceneObject& object = world.CreateObject(name);
    object.SetPosition(position);
    object.AddComponent<engine::BoxCollider2D>().SetSize(size);
    if (type)
        object.AddComponent<engine::Rigidbody2D>().SetBodyType(*type);
    return object;
}

inline engine::SceneObject& MakeDynamicBox(engine::World& world, const std::string& name, engine::Vector2 position,
                                           engine::Vector2 size = {1.0f, 1.0f})
{
    engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic;
    return MakeBox(world, name, position, size, &type);
}

// Notes every contact callback as "label:Callback:other", with the step it came in.
class ContactLog : public engine::Component {
    QUOR_OBJECT(ContactLog, engine::Component)

public:
    struct Entry {
        std::string text;
        long step = 0;
    };
    std::string _label = "log";
    std::vector<Entry> _entries;
    std::vector<engine::Collision2D> _collisions;

    std::vector<std::string> Texts() const;
    void OnTriggerEnter2D(engine::Collider2D& other) override { Note("OnTriggerEnter2D", other.Name()); }
    void OnTriggerStay2D(engine::Collider2D& other) override { Note("OnTriggerStay2D", other.Name()); }
    void OnTriggerExit2D(engine::Collider2D& other) override { Note("OnTriggerExit2D", other.Name()); }
    void OnCollisionEnter2D(const engine::Collision2D& collision) override { NoteCollision("OnCollisionEnter2D", collision); }
    void OnCollisionStay2D(const engine::Collision2D& collision) override { NoteCollision("OnCollisionStay2D", collision); }
    void OnCollisionExit2D(const engine::Collision2D& collision) override { NoteCollision("OnCollisionExit2D", collision); }
    void OnTriggerEnter(engine::Collider& other) override { Note("OnTriggerEnter", other.Name()); }
    void OnTriggerStay(engine::Collider& other) override { Note("OnTriggerStay", other.Name()); }
    void OnTriggerExit(engine::Collider& other) override { Note("OnTriggerExit", other.Name()); }

private:
    void Note(const char* callback, const std::string& other);
    void NoteCollision(const char* callback, const engine::Collision2D& collision);
};

} // namespace physicstest
