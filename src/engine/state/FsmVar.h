#pragma once

#include <string>
#include <vector>

#include "engine/TypeRegistry.h"
#include "engine/Value.h"
#include "engine/state/FsmValue.h"
#include "engine/state/Variable.h"

namespace engine {

// A setting whose kind the scene file declares with it, for actions that hand values on without a
// kind of their own (a method call's parameters and result): a constant of that kind, a binding to a
// variable of that kind, or none. A new one is none.
class FsmVar : public BindableSetting {
public:
    FsmVar() = default;
    // A constant of the value's kind.
    FsmVar(Value constant) : _kind(constant.Kind()), _constant(std::move(constant)), _none(false) {}

    // "any": each setting brings its kind.
    static const ValueKind& ConstantKind() { return ValueTraits<Value>::Kind(); }

    // The declared kind; "any" while none is declared.
    const ValueKind& Kind() const override { return _kind; }
    // The bound variable's value or the constant; a value of no kind for none.
    Value Get() const { return _variable ? _variable->value : _constant; }
    // Writes the bound variable (or, unbound, the constant) when the declared kind accepts the value;
    // false, and nothing written, for none or a value of another kind.
    bool Set(const Value& value)
    {
        if (_none || !_kind.Accepts(value.Kind()))
            return false;
        if (_variable)
            return _variable->Write(value);
        _constant = value;
        return true;
    }
    bool IsNone() const { return _none; }
    bool IsBound() const { return !_variableName.empty(); }
    const std::string& VariableName() const { return _variableName; }
    Value ConstantValue() const { return _constant; }

    // A binding made in code without a declared kind takes the variable's kind.
    bool Bind(StateMachine& machine) override
    {
        _variable = _variableName.empty() ? nullptr : detail::FindBindableVariable(machine, _variableName, _kind);
        if (_variable && _kind.type == ValueType::None)
            _kind = _variable->value.Kind();
        return _variableName.empty() || _variable;
    }
    void DeclareKind(const ValueKind& kind) override { _kind = kind; }
    void SetConstant(const Value& value) override
    {
        _kind = value.Kind();
        _constant = value;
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
        _kind = ValueKind{};
        _constant = Value();
        _variableName.clear();
        _none = true;
    }

private:
    ValueKind _kind;
    Value _constant;
    std::string _variableName;
    Variable* _variable = nullptr;
    bool _none = true;
};

// A list of settings that each declare their kind (see FsmVar).
class FsmVarList : public BindableList {
public:
    FsmVarList() = default;

    static const ValueKind& ConstantKind() { return ValueTraits<std::vector<Value>>::Kind(); }

    std::size_t Size() const override { return _entries.size(); }
    void Resize(std::size_t size) override { _entries.resize(size); }
    BindableSetting& At(std::size_t index) override { return _entries[index]; }
    FsmVar& operator[](std::size_t index) { return _entries[index]; }
    const FsmVar& operator[](std::size_t index) const { return _entries[index]; }

    // Every entry a constant of its element's kind, one per element of the array.
    void SetConstants(const Value& array)
    {
        _entries.clear();
        for (const Value& element : array.AsArray())
            _entries.emplace_back(element);
    }
    Value ConstantsValue() const
    {
        std::vector<Value> constants;
        for (const FsmVar& entry : _entries)
            constants.push_back(entry.ConstantValue());
        return Value::Array(ConstantKind(), std::move(constants));
    }

private:
    std::vector<FsmVar> _entries;
};

} // namespace engine
