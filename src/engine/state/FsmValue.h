#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/TypeRegistry.h"
#include "engine/Value.h"
#include "engine/state/Variable.h"

namespace engine {

class StateMachine;

namespace detail {
// The machine's variable of that name whose kind a setting of `kind` accepts; logs and gives null when
// there is none.
Variable* FindBindableVariable(StateMachine& machine, const std::string& name, const ValueKind& kind);
} // namespace detail

// Starts a setting as none, for an action whose default names nothing: `FsmValue<float> x{FsmNone};`.
struct FsmNoneTag {};
inline constexpr FsmNoneTag FsmNone{};

// A setting of a state action: a constant, a binding to a variable of the action's state machine, or
// none. Reading a bound setting reads the variable as it is now; writing one writes the variable.
// Bindings resolve when the machine starts, so a read is a pointer away, not a lookup.
template <class T>
class FsmValue : public BindableSetting {
public:
    FsmValue() = default;
    FsmValue(T constant) : _constant(std::move(constant)) {}
    FsmValue(FsmNoneTag) : _none(true) {}

    static const ValueKind& ConstantKind() { return ValueTraits<T>::Kind(); }

    T Get() const { return _variable ? FromValue<T>(_variable->value) : _constant; }
    // Writes the bound variable; without a binding, the constant.
    void Set(const T& value)
    {
        if (_variable)
            _variable->value = ToValue(value);
        else
            _constant = value;
    }
    bool IsNone() const { return _none; }
    bool IsBound() const { return !_variableName.empty(); }
    const std::string& VariableName() const { return _variableName; }
    Value ConstantValue() const { return ToValue(_constant); }

    // Resolves the variable binding on `machine`; false when the variable is missing or of another kind.
    bool Bind(StateMachine& machine) override
    {
        _variable = _variableName.empty() ? nullptr : detail::FindBindableVariable(machine, _variableName, Kind());
        return _variableName.empty() || _variable;
    }

    const ValueKind& Kind() const override { return ConstantKind(); }
    void SetConstant(const Value& value) override
    {
        _constant = FromValue<T>(value);
        _variableName.clear();
        _none = false;
    }
    void BindVariable(std::string name) override
    {
        _variableName = std::move(name);
        _none = false;
    }
    void SetNone() override
    {
        _none = true;
        _variableName.clear();
        _constant = T{};
    }

private:
    T _constant{};
    std::string _variableName;
    Variable* _variable = nullptr;
    bool _none = false;
};

// A list setting of an action: each entry is a setting of its own (a constant, a binding or none), so
// one action can read or write several variables.
template <class T>
class FsmValueList : public BindableList {
public:
    FsmValueList() = default;
    FsmValueList(std::initializer_list<FsmValue<T>> entries) : _entries(entries) {}

    static const ValueKind& ConstantKind() { return ValueTraits<std::vector<T>>::Kind(); }

    std::size_t Size() const override { return _entries.size(); }
    void Resize(std::size_t size) override { _entries.resize(size); }
    BindableSetting& At(std::size_t index) override { return _entries[index]; }
    FsmValue<T>& operator[](std::size_t index) { return _entries[index]; }
    const FsmValue<T>& operator[](std::size_t index) const { return _entries[index]; }

    // Every entry a constant, one per element of the array.
    void SetConstants(const Value& array)
    {
        _entries.clear();
        for (const Value& element : array.AsArray())
            _entries.emplace_back(FromValue<T>(element));
    }
    Value ConstantsValue() const
    {
        std::vector<Value> constants;
        for (const FsmValue<T>& entry : _entries)
            constants.push_back(entry.ConstantValue());
        return Value::Array(ConstantKind(), std::move(constants));
    }

private:
    std::vector<FsmValue<T>> _entries;
};

// An event an action sends: a name, or none (which sends nothing). An empty name is a name.
class FsmEvent : public FsmValue<std::string> {
public:
    FsmEvent() { SetNone(); }
    FsmEvent(std::string name) : FsmValue<std::string>(std::move(name)) {}
};

// The scene object an action works on: the machine's owner, another object, or an object variable.
class FsmTarget : public FsmValue<Handle<SceneObject>> {
public:
    FsmTarget() : _owner(true) {}
    FsmTarget(FsmNoneTag) : FsmValue(FsmNone), _owner(false) {}

    bool AcceptsOwner() const override { return true; }
    void SetOwner() override
    {
        FsmValue::SetNone();
        _owner = true;
    }
    // None names no object, not the owner: an action on none acts on nothing.
    void SetNone() override
    {
        FsmValue::SetNone();
        _owner = false;
    }
    void SetConstant(const Value& value) override
    {
        FsmValue::SetConstant(value);
        _owner = false;
    }
    void BindVariable(std::string name) override
    {
        FsmValue::BindVariable(std::move(name));
        _owner = false;
    }
    bool UsesOwner() const { return _owner; }
    // The owner's object, or the object named; null when that is gone.
    SceneObject* Resolve(const StateMachine& machine) const;

private:
    bool _owner;
};

} // namespace engine
