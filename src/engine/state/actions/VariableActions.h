#pragma once

#include "engine/state/actions/EveryFrameAction.h"

namespace engine {

// [SECTION] Setting variables: `variable` is bound to the variable written; on entry, and every frame
// with `everyFrame`.
template <class T>
class SetValueAction : public EveryFrameAction {
public:
    FsmValue<T> variable;
    FsmValue<T> value;

    std::string ErrorCheck() override { return variable.IsBound() ? "" : "variable must name a variable"; }

protected:
    void Step() override { variable.Set(value.Get()); }
};

class SetBool : public SetValueAction<bool> {
    QUOR_OBJECT(SetBool, StateAction)
};
class SetInt : public SetValueAction<int> {
    QUOR_OBJECT(SetInt, StateAction)
};
class SetFloat : public SetValueAction<float> {
    QUOR_OBJECT(SetFloat, StateAction)
};
class SetString : public SetValueAction<std::string> {
    QUOR_OBJECT(SetString, StateAction)
};

// [SECTION] Tests that branch: each sends one of its events to its own machine, on entry and, with
// `everyFrame`, every frame; without it the action finishes after entry.

class BoolTest : public EveryFrameAction {
    QUOR_OBJECT(BoolTest, StateAction)

public:
    FsmValue<bool> boolVariable;
    FsmEvent isTrue;
    FsmEvent isFalse;

protected:
    void Step() override { Send(boolVariable.Get() ? isTrue : isFalse); }
};

class IntCompare : public EveryFrameAction {
    QUOR_OBJECT(IntCompare, StateAction)

public:
    FsmValue<int> integer1;
    FsmValue<int> integer2;
    FsmEvent equal;
    FsmEvent lessThan;
    FsmEvent greaterThan;

    std::string ErrorCheck() override;

protected:
    void Step() override;
};

class FloatCompare : public EveryFrameAction {
    QUOR_OBJECT(FloatCompare, StateAction)

public:
    FsmValue<float> float1;
    FsmValue<float> float2;
    FsmValue<float> tolerance;
    FsmEvent equal;
    FsmEvent lessThan;
    FsmEvent greaterThan;

    std::string ErrorCheck() override;

protected:
    void Step() override;
};

class StringCompare : public EveryFrameAction {
    QUOR_OBJECT(StringCompare, StateAction)

public:
    FsmValue<std::string> stringVariable;
    FsmValue<std::string> compareTo;
    FsmEvent equalEvent;
    FsmEvent notEqualEvent;
    FsmValue<bool> storeResult{FsmNone}; // none, or bound to a bool variable that receives the result

protected:
    void Step() override;
};

} // namespace engine
