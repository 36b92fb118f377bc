#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Routine.h"
#include "engine/RoutineScheduler.h"
#include "engine/Value.h"

namespace engine {

class Object;
class StateMachine;

// A setting that is a constant, a binding to a variable of its state machine, or none; the loader
// fills it through this interface (see FsmValue).
class BindableSetting {
public:
    virtual ~BindableSetting() = default;
    virtual const ValueKind& Kind() const = 0;
    virtual void SetConstant(const Value& value) = 0;
    virtual void BindVariable(std::string name) = 0;
    virtual void SetNone() = 0;
    // Resolves a variable binding on the machine that runs the setting's action; false when it cannot.
    virtual bool Bind(StateMachine& machine) = 0;
    // A target-object setting may name the state machine's owner.
    virtual bool AcceptsOwner() const { return false; }
    virtual void SetOwner() {}
};

// A list of bindable settings of one kind, each entry a constant, a binding or none; the loader sizes
// it and fills each entry (see FsmValueList).
class BindableList {
public:
    virtual ~BindableList() = default;
    virtual std::size_t Size() const = 0;
    virtual void Resize(std::size_t size) = 0;
    virtual BindableSetting& At(std::size_t index) = 0;
};

// A setting authored in scene data: read and written through the registry, never through a second list.
struct FieldInfo {
    std::string name;
    const ValueKind* kind = nullptr;
    std::function<void(Object&, const Value&)> set;
    std::function<Value(const Object&)> get;
    // Set for bindable settings; `set` and `get` then work on its constant.
    std::function<BindableSetting&(Object&)> bindable;
    // Set for lists of bindable settings; `kind` is then an array, and `set` and `get` work on the
    // constants of the entries.
    std::function<BindableList&(Object&)> bindableList;
    // Copies the whole setting, a binding or none included, from another object of the class: resetting
    // an action copies its settings from a new one.
    std::function<void(Object& to, const Object& from)> copy;
};

// A public operation callable by name (the method-call action, the scene loader's callers).
struct MethodInfo {
    std::string name;
    std::vector<const ValueKind*> parameters;
    const ValueKind* result = nullptr; // none for an operation that returns nothing
    bool isStatic = false;
    // Arguments must match `parameters` in number and kind; a static operation ignores the target.
    std::function<Value(Object* target, std::span<const Value> arguments)> invoke;

    // Set for an operation that returns a Routine: starts it on the target component instead.
    std::function<RoutineHandle(Object* target, std::span<const Value> arguments)> startRoutine;

    bool ReturnsValue() const { return result != nullptr; }
    bool Accepts(std::span<const ValueKind* const> argumentKinds) const;
};

// The run-time description of a registered class: its name, base, factory, settings and operations.
class TypeInfo {
public:
    TypeInfo(std::string name, const TypeInfo* base) : _name(std::move(name)), _base(base) {}

    const std::string& Name() const { return _name; }
    const TypeInfo* Base() const { return _base; }
    bool IsA(const TypeInfo& other) const;

    bool CanCreate() const { return static_cast<bool>(_factory); }
    std::unique_ptr<Object> Create() const { return _factory ? _factory() : nullptr; }

    // Own settings first, then those of the bases.
    const FieldInfo* FindField(std::string_view name) const;
    std::vector<const FieldInfo*> AllFields() const;
    // The public operation with this name whose parameters accept these kinds, here or on a base.
    const MethodInfo* FindMethod(std::string_view name, std::span<const ValueKind* const> argumentKinds) const;
    // Every operation with this name, here and on the bases, for error messages that list them.
    std::vector<const MethodInfo*> MethodsNamed(std::string_view name) const;

    // Which engine callbacks the class overrides, so the frame skips the rest (see Component).
    std::uint32_t Callbacks() const { return _callbacks; }

private:
    template <class T>
    friend class TypeBuilder;
    friend class TypeRegistry;

    std::string _name;
    const TypeInfo* _base;
    std::function<std::unique_ptr<Object>()> _factory;
    std::vector<FieldInfo> _fields;
    std::vector<MethodInfo> _methods;
    std::uint32_t _callbacks = 0;
    bool _complete = false;
};

namespace detail {

template <class F>
struct Signature;
template <class C, class R, class... A>
struct Signature<R (C::*)(A...)> {
    using Result = R;
    using Args = std::tuple<std::remove_cvref_t<A>...>;
    static constexpr bool isStatic = false;
};
template <class C, class R, class... A>
struct Signature<R (C::*)(A...) const> : Signature<R (C::*)(A...)> {};
template <class R, class... A>
struct Signature<R (*)(A...)> {
    using Result = R;
    using Args = std::tuple<std::remove_cvref_t<A>...>;
    static constexpr bool isStatic = true;
};

template <class Tuple, std::size_t... I>
std::vector<const ValueKind*> ParameterKinds(std::index_sequence<I...>)
{
    return {&ValueTraits<std::tuple_element_t<I, Tuple>>::Kind()...};
}

// Starts a routine on the component `target` (defined with Component, which this header cannot see).
RoutineHandle StartRoutineOn(Object* target, Routine routine);

} // namespace detail

// Handed to a class's Reflect function to declare its settings and operations.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    // A member of T or of one of its bases (a shared action base, say).
    template <class M, class C>
        requires std::is_base_of_v<C, T>
    TypeBuilder& Field(std::string name, M C::*member)
    {
        FieldInfo field;
        field.name = std::move(name);
        field.copy = [member](Object& to, const Object& from) {
            static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
        };
        if constexpr (std::derived_from<M, BindableSetting>) {
            field.kind = &M::ConstantKind();
            field.bindable = [member](Object& object) -> BindableSetting& { return static_cast<T&>(object).*member; };
            field.set = [member](Object& object, const Value& value) {
                (static_cast<T&>(object).*member).SetConstant(value);
            };
            field.get = [member](const Object& object) {
                return (static_cast<const T&>(object).*member).ConstantValue();
            };
        } else if constexpr (std::derived_from<M, BindableList>) {
            field.kind = &M::ConstantKind();
            field.bindableList = [member](Object& object) -> BindableList& { return static_cast<T&>(object).*member; };
            field.set = [member](Object& object, const Value& value) {
                (static_cast<T&>(object).*member).SetConstants(value);
            };
            field.get = [member](const Object& object) {
                return (static_cast<const T&>(object).*member).ConstantsValue();
            };
        } else {
            field.kind = &ValueTraits<M>::Kind();
            field.set = [member](Object& object, const Value& value) {
                static_cast<T&>(object).*member = ValueTraits<M>::From(value);
            };
            field.get = [member](const Object& object) {
                return ValueTraits<M>::To(static_cast<const T&>(object).*member);
            };
        }
        _info._fields.push_back(std::move(field));
        return *this;
    }

    // A member function or a static function of the class.
    template <class F>
    TypeBuilder& Method(std::string name, F function)
    {
        using Sig = detail::Signature<F>;
        using Args = typename Sig::Args;
        constexpr std::size_t count = std::tuple_size_v<Args>;
        MethodInfo method;
        method.name = std::move(name);
        method.parameters = detail::ParameterKinds<Args>(std::make_index_sequence<count>{});
        if constexpr (!std::is_void_v<typename Sig::Result> && !std::is_same_v<typename Sig::Result, Routine>)
            method.result = &ValueTraits<std::remove_cvref_t<typename Sig::Result>>::Kind();
        method.isStatic = Sig::isStatic;
        if constexpr (std::is_same_v<typename Sig::Result, Routine>) {
            method.startRoutine = [function](Object* target, std::span<const Value> arguments) {
                return detail::StartRoutineOn(
                    target, Call<Sig>(function, target, arguments, std::make_index_sequence<count>{}));
            };
        }
        method.invoke = [function](Object* target, std::span<const Value> arguments) {
            return Invoke<Sig>(function, target, arguments, std::make_index_sequence<count>{});
        };
        _info._methods.push_back(std::move(method));
        return *this;
    }

private:
    template <class Sig, class F, std::size_t... I>
    static typename Sig::Result Call(F function, Object* target, std::span<const Value> arguments, std::index_sequence<I...>)
    {
        using Args = typename Sig::Args;
        if constexpr (Sig::isStatic)
            return function(FromValue<std::tuple_element_t<I, Args>>(arguments[I])...);
        else
            return (static_cast<T*>(target)->*function)(FromValue<std::tuple_element_t<I, Args>>(arguments[I])...);
    }

    template <class Sig, class F, std::size_t... I>
    static Value Invoke(F function, Object* target, std::span<const Value> arguments, std::index_sequence<I...> indices)
    {
        using Result = typename Sig::Result;
        if constexpr (std::is_void_v<Result>) {
            Call<Sig>(function, target, arguments, indices);
            return Value();
        } else if constexpr (std::is_same_v<Result, Routine>) {
            detail::StartRoutineOn(target, Call<Sig>(function, target, arguments, indices));
            return Value();
        } else {
            return ToValue(Call<Sig>(function, target, arguments, indices));
        }
    }

    TypeInfo& _info;
};

// The one table of registered classes, filled at start-up by QUOR_REGISTER beside each definition.
class TypeRegistry {
public:
    static TypeRegistry& Instance();

    const TypeInfo* Find(std::string_view name) const;
    std::vector<const TypeInfo*> All() const;
    // The kind an author names: "bool", "int", "float", "string", "Vector2", "Vector3", "Color", "Rect",
    // "Quaternion", "SceneObject", a registered class or enumeration, or "Array<...>" of any of these.
    // Null for a name that is none of them. Safe from any thread.
    static const ValueKind* KindNamed(std::string_view name);

    // T's description, registered under its short name. Reflect runs on the first request, after the
    // description exists, so a class may hold handles to its own type.
    template <class T>
    static TypeInfo& Declare(std::string_view name)
    {
        auto info = std::make_unique<TypeInfo>(detail::ShortTypeName(name), &T::Base::StaticType());
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info->_factory = [] { return std::unique_ptr<Object>(std::make_unique<T>()); };
        if constexpr (requires { T::template CallbackMaskOf<T>(); })
            info->_callbacks = T::template CallbackMaskOf<T>();
        return Instance().Add(std::move(info));
    }
    template <class T>
    static void Complete(TypeInfo& info)
    {
        if (info._complete)
            return;
        info._complete = true;
        TypeBuilder<T> builder(info);
        T::Reflect(builder);
    }

private:
    friend class Object;
    TypeInfo& Add(std::unique_ptr<TypeInfo> info);
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> _types;
};

} // namespace engine

// In a reflected class's body: QUOR_OBJECT(Hotspot, InteractableObject)
#define QUOR_OBJECT(T, BASE)                                                                                 \
public:                                                                                                      \
    using Base = BASE;                                                                                       \
    static const ::engine::TypeInfo& StaticType();                                                           \
    const ::engine::TypeInfo& GetType() const override { return StaticType(); }                             \
    static void Reflect(::engine::TypeBuilder<T>& type);                                                     \
                                                                                                             \
private:

// In the class's source file, in its namespace, followed by the body of Reflect:
//   QUOR_REGISTER(Hotspot) { type.Field("_activationEvent", &Hotspot::_activationEvent); }
#define QUOR_REGISTER(T)                                                                                     \
    const ::engine::TypeInfo& T::StaticType()                                                                \
    {                                                                                                        \
        static ::engine::TypeInfo& info = ::engine::TypeRegistry::Declare<T>(#T);                            \
        ::engine::TypeRegistry::Complete<T>(info);                                                           \
        return info;                                                                                         \
    }                                                                                                        \
    [[maybe_unused]] static const ::engine::TypeInfo& quorRegistered##T = T::StaticType();                   \
    void T::Reflect([[maybe_unused]] ::engine::TypeBuilder<T>& type)
