#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/animation/AnimatorController.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Where an animator's layer stands, as GetCurrentAnimatorStateInfo reports it.
struct AnimatorStateInfo {
    // Animator::StringToHash("Base Layer.<state>") and StringToHash("<state>"); 0 when there is no state.
    int fullPathHash = 0;
    int shortNameHash = 0;
    // 0 at the start of the state, 1 at the end of one play. It keeps counting past 1, looping or
    // not, so its integer part is the number of completed plays and its fraction the place in this one.
    float normalizedTime = 0.0f;
    // Seconds of one play, and the speed it plays at (the animator's times the state's).
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    // Whether `name` is the state's name, or its full path "Base Layer.<state>".
    bool IsName(std::string_view name) const;
};

// Plays an AnimatorController on its object: one layer (layer 0) with a current state whose clip is
// written to the object (and the descendants its tracks name) every frame, named parameters, and
// transitions on conditions over them.
//
// It advances in its Update (stage 4 of the frame) by the frame's game time times `speed` (or by real
// time with the UnscaledTime update mode). In each Update, first at most one transition fires: those
// of any state, then the current state's, in order, the first whose conditions (and exit time) hold;
// its destination starts at the transition's offset. Then the state's time advances, the events the
// playback passed are sent, and the clip's pose at the new time is written. A frame whose delta is 0
// (the time scale at 0) changes nothing: parameters set meanwhile act once time runs again.
//
// Disabling it (or deactivating its object) puts it back to the default state with default
// parameters, which it enters at its next use.
class Animator final : public Component {
    QUOR_OBJECT(Animator, Component)

public:
    // CRC-32 (the zlib and PNG polynomial, 0xEDB88320 reflected, starting from and finished with
    // 0xFFFFFFFF) of the UTF-8 bytes, as a signed int: stable across runs and platforms, the same as
    // a mainstream engine's hash of animator names.
    static int StringToHash(const std::string& name);

    AnimatorController* Controller() const { return _controller.Get(); }
    void SetController(Handle<AnimatorController> controller);
    // Multiplies every state's speed; negative speeds count as 0.
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    AnimatorUpdateMode UpdateMode() const { return _updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { _updateMode = mode; }

    // [SECTION] Parameters, by name or by StringToHash(name). An unknown name, or one of another type,
    // logs a warning (once per name) and is skipped; getters then return 0 or false.
    void SetBool(const std::string& name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(const std::string& name);
    bool GetBool(int id);
    void SetInteger(const std::string& name, int value);
    void SetInteger(int id, int value);
    int GetInteger(const std::string& name);
    int GetInteger(int id);
    void SetFloat(const std::string& name, float value);
    void SetFloat(int id, float value);
    float GetFloat(const std::string& name);
    float GetFloat(int id);
    // A trigger stays set until a transition that names it fires, or ResetTrigger.
    void SetTrigger(const std::string& name);
    void SetTrigger(int id);
    void ResetTrigger(const std::string& name);
    void ResetTrigger(int id);

    // [SECTION] States
    // Jumps to the state now, at `normalizedTime`, and writes its pose; the next Update advances from
    // there. Only layer 0 exists (-1 means it too); an unknown state or layer logs an error.
    void Play(const std::string& stateName, float normalizedTime = 0.0f);
    void Play(const std::string& stateName, int layer, float normalizedTime);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0);
    // The current state's name; empty without a controller.
    std::string CurrentStateName();
    int LayerCount() const { return 1; }
    std::string GetLayerName(int layer) const;

    void Update() override;
    void OnDisable() override;

private:
    struct ParameterValue {
        float f = 0.0f;
        int i = 0;
        bool b = false; // bools and triggers
    };

    // Play(name) for the method-call table, which knows no default arguments.
    void PlayFromStart(const std::string& stateName);
    // Enters the default state when nothing has run since the last reset; false without a controller.
    bool EnsureRunning();
    void Reset();
    ParameterValue* FindValue(const std::string& name, int id, AnimatorControllerParameterType type);
    void ReportOnce(const std::string& key, const std::string& text);
    std::string Describe() const;

    void Enter(int state, float normalizedTime);
    bool ConditionsHold(const AnimatorStateTransition& transition, double normalizedTime);
    const AnimatorStateTransition* FindTransition();
    void Fire(const AnimatorStateTransition& transition);
    double StateLength(int state) const;
    void SendEvents(double from, double to, bool includeFrom);
    void WritePose();

    Handle<AnimatorController> _controller;
    float _speed = 1.0f;
    AnimatorUpdateMode _updateMode = AnimatorUpdateMode::Normal;
    bool _keepStateOnDisable = false;

    bool _running = false;
    int _state = -1;
    // Seconds into the current state, unwrapped; double, so float frame deltas add up without drift.
    double _stateTime = 0.0;
    // The state was just entered: its events at the very start time are still due.
    bool _justEntered = false;
    // Changes with every state change, so events that call Play stop the events of the old state.
    std::uint64_t _entries = 0;
    std::vector<ParameterValue> _values;
    std::set<std::string> _reported;
};

} // namespace engine
