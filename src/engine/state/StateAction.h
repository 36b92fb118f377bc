#pragma once

#include <string>

#include "engine/TypeRegistry.h"
#include "engine/state/FsmValue.h"

namespace engine {

class StateMachine;
class SceneObject;
class Collider;
class Collider2D;

// The base of every action inside a state. An action says its defaults once, in its member
// initialisers (or constructor); the machine resets each action it is given to them, and settings
// from the scene file come after that. It then calls the hooks in this order:
//   ErrorCheck on request: a text saying what is wrong with the settings, empty when they are sound
//   OnEnter    when the state is entered
//   OnUpdate   every frame while the state is active and the action has not finished
//   OnLateUpdate  every frame after all per-frame updates, under the same condition
//   OnGUI      when the immediate-mode interface is drawn, under the same condition
//   OnTrigger* when the machine's object gets a 3D or 2D trigger contact, under the same condition
//   OnExit     when the state is left, finished or not
// An action finishes itself with Finish(); the state takes its FINISHED transition once every action
// of it has finished.
class StateAction : public Object {
    QUOR_OBJECT(StateAction, Object)

public:
    // Every registered setting back to its value in a new action of this type.
    void Reset();
    virtual std::string ErrorCheck() { return {}; }
    virtual void OnEnter() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnGUI() {}
    // `other` is the collider on the other object; it lives for the call only.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnExit() {}

    bool Finished() const { return _finished; }
    StateMachine& Machine() const { return *_machine; }
    SceneObject& Owner() const;

protected:
    StateAction() = default;
    void Finish() { _finished = true; }
    // Sends to this action's own machine; none sends nothing.
    void Send(const FsmEvent& event) const;

private:
    friend class StateMachine;
    StateMachine* _machine = nullptr;
    bool _finished = false;
};

} // namespace engine
