/*
 * Checks the engine's run-time type descriptions by registering three test components and then
 * finding, reading, writing and calling their members by name. A TypeInfo leads to FieldInfo and
 * MethodInfo entries, and data passes through both as a Value whose ValueKind says what it holds.
 * The Reflection fixture gives each test its own world with one lamp, while the type descriptions
 * are shared by the whole process. The remaining tests compare kinds without an object and check
 * which classes get per-frame calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/TypeRegistry.h"
#include "engine/Value.h"
#include "engine/World.h"

namespace enginetest::lighting {
enum class LampMode { Off, Steady, Blinking };
} // namespace enginetest::lighting

// Stands outside the namespaces and so names the enum in full; the kind still reports the bare
// name LampMode.
QUOR_ENUM(enginetest::lighting::LampMode, {"Off", 0}, {"Steady", 1}, {"Blinking", 2})

namespace enginetest {
namespace {

using engine::Color;
using engine::Component;
using engine::Handle;
using engine::SceneObject;
using engine::TypeRegistry;
using engine::Value;
using engine::ValueKind;
using engine::ValueTraits;
using engine::Vector2;
using lighting::LampMode;

// A component with a setting of each kind and a few operations, registered the way game classes are.
class TestLamp : public engine::Component {
    QUOR_OBJECT(TestLamp, engine::Component)

public:
    float _brightness = 1.0f;
    int _bulbs = 1;
    std::string _label = "lamp";
    Vector2 _offset;
    Color _color;
    LampMode _mode = LampMode::Off;
    Handle<SceneObject> _switch;
    std::vector<int> _pattern;
    // Not registered as a field, and neither is _updates, so tests read both straight from the
    // object.
    Handle<Component> _leader;
    int _updates = 0;

    float Brightness() const { return _brightness; }
    void SetColor(Color color, float brightness)
    {
        _color = color;
        _brightness = brightness;
    }
    // Any name other than "red" gives opaque black.
    void SetColor(const std::string& name) { _color = name == "red" ? Color{1, 0, 0, 1} : Color{0, 0, 0, 1}; }
    void Follow(Handle<Component> leader) { _leader = leader; }
    // Takes the narrower handle type so that lookups can show a plain Component being refused,
    // where Follow takes one.
    void Pair(Handle<TestLamp> other) { _leader = other; }
    // The two arguments weigh differently, so swapping them shows: 4 and 2 give 42, 2 and 4 give
    // 24.
    static int Combine(int tens, int units) { return tens * 10 + units; }

    void Update() override { ++_updates; }
};

// Inherits its base's settings, operations and Update.
class TestSpotLamp : public TestLamp {
    QUOR_OBJECT(TestSpotLamp, TestLamp)

public:
    float _angle = 30.0f;
};

// Overrides no per-frame callback.
class TestSwitch : public engine::Component {
    QUOR_OBJECT(TestSwitch, engine::Component)

public:
    // OnEnable is not a per-frame callback, so overriding it must leave the type's callback mask
    // at zero.
    void OnEnable() override {}
};

QUOR_REGISTER(TestLamp)
{
    type.Field("_brightness", &TestLamp::_brightness);
    type.Field("_bulbs", &TestLamp::_bulbs);
    type.Field("_label", &TestLamp::_label);
    type.Field("_offset", &TestLamp::_offset);
    type.Field("_color", &TestLamp::_color);
    type.Field("_mode", &TestLamp::_mode);
    type.Field("_switch", &TestLamp::_switch);
    type.Field("_pattern", &TestLamp::_pattern);
    type.Method("Brightness", &TestLamp::Brightness);
    // The cast picks one overload; the bare name SetColor would be ambiguous as an argument here.
    type.Method("SetColor", static_cast<void (TestLamp::*)(Color, float)>(&TestLamp::SetColor));
    type.Method("SetColor", static_cast<void (TestLamp::*)(const std::string&)>(&TestLamp::SetColor));
    type.Method("Follow", &TestLamp::Follow);
    type.Method("Pair", &TestLamp::Pair);
    type.Method("Combine", &TestLamp::Combine);
    // The first parameter is the target and is not counted among the arguments, so callers look
    // this up with a single float.
    type.Method("Brighten", [](TestLamp& self, float by) {
        self._brightness += by;
        return self._brightness;
    });
    type.Method("Brighter", [](const TestLamp& self, const TestLamp* other) {
        // A null other is tested before it is read, and on equal brightness the target itself is
        // returned.
        return other && other->_brightness > self._brightness ? other : &self;
    });
}

QUOR_REGISTER(TestSpotLamp) { type.Field("_angle", &TestSpotLamp::_angle); }

QUOR_REGISTER(TestSwitch) {}

// The tables below keep the address of the returned kind, so it has to be a lasting object and not
// a temporary.
template <class T>
const ValueKind& KindOf()
{
    return ValueTraits<T>::Kind();
}

// Lists the kinds in the order of the template arguments, which is the order a method's parameters
// are matched in; with no arguments the list is empty.
template <class... T>
std::vector<const ValueKind*> Kinds()
{
    return {&KindOf<T>()...};
}

class Reflection : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the world must come first: the object
    // is made in it and the lamp is added to that object. Both are references into the world and
    // own nothing.
    engine::World world;
    SceneObject& object = world.CreateObject("Lamp");
    TestLamp& lamp = object.AddComponent<TestLamp>();
    const engine::TypeInfo& type = TestLamp::StaticType();
};

TEST_F(Reflection, ARegisteredClassIsFoundByItsNameAndKnowsItsBases)
{
    // Compares addresses: the registry hands out the very description that StaticType returns, not
    // a copy.
    ASSERT_EQ(TypeRegistry::Instance().Find("TestLamp"), &type);
    EXPECT_EQ(type.Name(), "TestLamp");
    EXPECT_EQ(type.Base(), &Component::StaticType());
    EXPECT_EQ(&lamp.GetType(), &type);
    // IsA follows the whole chain of bases, from TestLamp through Component up to Object.
    // SceneObject is not on that chain.
    EXPECT_TRUE(type.IsA(Component::StaticType()));
    EXPECT_TRUE(type.IsA(engine::Object::StaticType()));
    EXPECT_FALSE(type.IsA(SceneObject::StaticType()));

    const engine::TypeInfo* spot = TypeRegistry::Instance().Find("TestSpotLamp");
    ASSERT_NE(spot, nullptr);
    EXPECT_TRUE(spot->IsA(type));
    EXPECT_FALSE(type.IsA(*spot));
    // Only the whole class name without its namespace is a key, so neither a part of it nor the
    // qualified name finds the type.
    EXPECT_EQ(TypeRegistry::Instance().Find("Lamp"), nullptr);
    EXPECT_EQ(TypeRegistry::Instance().Find("enginetest::TestLamp"), nullptr);
}

TEST_F(Reflection, CreateMakesAnObjectOfTheTypeThatCanBeAttached)
{
    ASSERT_TRUE(type.CanCreate());
    std::unique_ptr<engine::Object> made = type.Create();
    // Stops the test here on a wrong type, because the static_cast to Component below relies on
    // it.
    ASSERT_NE(dynamic_cast<TestLamp*>(made.get()), nullptr);
    EXPECT_EQ(&made->GetType(), &type);

    SceneObject& other = world.CreateObject("Made");
    // The new component belongs to nobody between release and the construction of the second
    // unique_ptr, which then hands it to the object.
    Component& attached = other.Attach(std::unique_ptr<Component>(static_cast<Component*>(made.release())));
    EXPECT_EQ(other.GetComponent<TestLamp>(), &attached);
    // A component answers with the name of the object it is attached to.
    EXPECT_EQ(attached.Name(), "Made");

    // A bare Component is never made: it is only a base.
    EXPECT_FALSE(Component::StaticType().CanCreate());
    EXPECT_TRUE(Component::StaticType().Create() == nullptr);
}

struct FieldCase {
    const char* name;
    Value value;
    const char* kindName;
};

TEST_F(Reflection, FieldsReadBackTheValuesWrittenThroughThem)
{
    SceneObject& wallSwitch = world.CreateObject("Switch");
    // One row for each field that TestLamp registers. A handle's kind is named after the class it
    // points at, and a vector's after its elements, as in "Array<int>".
    const FieldCase cases[] = {
        {"_brightness", Value(2.5f), "float"},
        {"_bulbs", Value(3), "int"},
        {"_label", Value("porch"), "string"},
        {"_offset", Value(Vector2{1.0f, -2.0f}), "Vector2"},
        {"_color", Value(Color{1.0f, 0.5f, 0.0f, 1.0f}), "Color"},
        {"_mode", engine::ToValue(LampMode::Blinking), "LampMode"},
        {"_switch", engine::ToValue(Handle<SceneObject>(wallSwitch)), "SceneObject"},
        {"_pattern", engine::ToValue(std::vector<int>{1, 0, 1}), "Array<int>"},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::FieldInfo* field = type.FindField(c.name);
        // Must stop the test on a missing field, since the lines after it dereference the pointer.
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->kind->Name(), c.kindName);
        EXPECT_TRUE(field->kind->Accepts(c.value.Kind()));
        // A FieldInfo belongs to the type and not to an object, so the lamp to write to is passed
        // with each call.
        field->set(lamp, c.value);
        EXPECT_EQ(field->get(lamp), c.value);
    }
    // The writes reached the object itself.
    EXPECT_EQ(lamp._brightness, 2.5f);
    EXPECT_EQ(lamp._bulbs, 3);
    EXPECT_EQ(lamp._label, "porch");
    EXPECT_EQ(lamp._offset, (Vector2{1.0f, -2.0f}));
    EXPECT_EQ(lamp._color, (Color{1.0f, 0.5f, 0.0f, 1.0f}));
    EXPECT_EQ(lamp._mode, LampMode::Blinking);
    EXPECT_EQ(lamp._switch.Get(), &wallSwitch);
    EXPECT_EQ(lamp._pattern, (std::vector<int>{1, 0, 1}));

    // An int written to a float setting widens.
    type.FindField("_brightness")->set(lamp, Value(4));
    EXPECT_EQ(lamp._brightness, 4.0f);

    EXPECT_EQ(type.FindField("_missing"), nullptr);
    // A subclass finds its own settings and its base's; a base does not see a subclass's.
    const engine::TypeInfo& spot = TestSpotLamp::StaticType();
    EXPECT_NE(spot.FindField("_angle"), nullptr);
    // Equal pointers show that the subclass shares its base's entry and has none of its own.
    EXPECT_EQ(spot.FindField("_brightness"), type.FindField("_brightness"));
    EXPECT_EQ(type.FindField("_angle"), nullptr);
    // Eight fields from TestLamp and _angle make nine; a field added to either registration
    // changes this number.
    EXPECT_EQ(spot.AllFields().size(), 9u);
}

struct MethodLookup {
    const char* name;
    std::vector<const ValueKind*> arguments;
    bool found;
};

TEST_F(Reflection, MethodsAreFoundByNameAndTheKindsOfTheirArguments)
{
    // The number of arguments and their order must match. Values are not converted in a lookup, so
    // an int is refused for a float here although a field write widens it. Handles may name a
    // subclass: Pair takes a TestSpotLamp but neither the base Component nor the unrelated
    // TestSwitch.
    const MethodLookup cases[] = {
        {"Brightness", {}, true},
        {"Brightness", Kinds<float>(), false},
        {"SetColor", Kinds<Color, float>(), true},
        {"SetColor", Kinds<std::string>(), true},
        {"SetColor", Kinds<Color>(), false},
        {"SetColor", Kinds<float, Color>(), false},
        {"SetColor", Kinds<Color, int>(), false},
        {"Combine", Kinds<int, int>(), true},
        {"Combine", Kinds<float, float>(), false},
        {"Follow", Kinds<Handle<TestLamp>>(), true},
        {"Follow", Kinds<Handle<SceneObject>>(), false},
        {"Pair", Kinds<Handle<TestSpotLamp>>(), true},
        {"Pair", Kinds<Handle<Component>>(), false},
        {"Pair", Kinds<Handle<TestSwitch>>(), false},
        {"Dim", {}, false},
    };
    for (const MethodLookup& c : cases) {
        // Names repeat in the table, so the trace adds the number of arguments to tell the rows
        // apart.
        SCOPED_TRACE(c.name + std::string(" with ") + std::to_string(c.arguments.size()) + " arguments");
        const engine::MethodInfo* method = type.FindMethod(c.name, c.arguments);
        EXPECT_EQ(method != nullptr, c.found);
        if (method) {
            EXPECT_EQ(method->name, c.name);
            // Accepts on the method found must agree with the lookup that chose it.
            EXPECT_TRUE(method->Accepts(c.arguments));
        }
    }

    // Each overload is its own operation, with its own parameters.
    EXPECT_EQ(type.MethodsNamed("SetColor").size(), 2u);
    const engine::MethodInfo* byName = type.FindMethod("SetColor", Kinds<std::string>());
    ASSERT_NE(byName, nullptr);
    ASSERT_EQ(byName->parameters.size(), 1u);
    EXPECT_EQ(byName->parameters[0]->Name(), "string");
    // A subclass finds its base's operations.
    EXPECT_EQ(TestSpotLamp::StaticType().FindMethod("Combine", Kinds<int, int>()),
              type.FindMethod("Combine", Kinds<int, int>()));
}

TEST_F(Reflection, InvokeCallsTheOperationWithValuesAndReturnsItsResultAsAValue)
{
    const engine::MethodInfo* setColor = type.FindMethod("SetColor", Kinds<Color, float>());
    ASSERT_NE(setColor, nullptr);
    EXPECT_FALSE(setColor->ReturnsValue());
    EXPECT_FALSE(setColor->isStatic);
    // Arguments stand in the order of the parameters, without the target, which is passed
    // separately as a pointer.
    const Value colorArguments[] = {Value(Color{0.0f, 0.25f, 1.0f, 1.0f}), Value(0.75f)};
    // An operation without a result still returns a Value, one that is none.
    EXPECT_TRUE(setColor->invoke(&lamp, colorArguments).IsNone());
    EXPECT_EQ(lamp._color, (Color{0.0f, 0.25f, 1.0f, 1.0f}));
    EXPECT_EQ(lamp._brightness, 0.75f);

    const engine::MethodInfo* byName = type.FindMethod("SetColor", Kinds<std::string>());
    ASSERT_NE(byName, nullptr);
    const Value nameArguments[] = {Value("red")};
    byName->invoke(&lamp, nameArguments);
    EXPECT_EQ(lamp._color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));

    const engine::MethodInfo* brightness = type.FindMethod("Brightness", {});
    ASSERT_NE(brightness, nullptr);
    // The result kind is read on the next line, so the test must not go on without one.
    ASSERT_TRUE(brightness->ReturnsValue());
    EXPECT_EQ(brightness->result->Name(), "float");
    // The brightness is still 0.75 from the first call, because SetColor by name changes only the
    // colour.
    EXPECT_EQ(brightness->invoke(&lamp, {}), Value(0.75f));

    TestSpotLamp& spot = world.CreateObject("Spot").AddComponent<TestSpotLamp>();
    // Follow is declared with a Component handle, so both the lookup and the call must turn a
    // handle to a subclass into one to its base.
    const engine::MethodInfo* follow = type.FindMethod("Follow", Kinds<Handle<TestSpotLamp>>());
    ASSERT_NE(follow, nullptr);
    const Value leader[] = {engine::ToValue(Handle<TestSpotLamp>(spot))};
    follow->invoke(&lamp, leader);
    EXPECT_EQ(lamp._leader.Get(), &spot);
}

TEST_F(Reflection, AnOperationRegisteredAsALambdaTakesItsTargetFirst)
{
    const engine::MethodInfo* brighten = type.FindMethod("Brighten", Kinds<float>());
    ASSERT_NE(brighten, nullptr);
    // The registered lambda is a free callable, yet it counts as an operation on an object because
    // its first parameter is a TestLamp reference.
    EXPECT_FALSE(brighten->isStatic);
    ASSERT_TRUE(brighten->ReturnsValue());
    EXPECT_EQ(brighten->result->Name(), "float");
    const Value by[] = {Value(0.5f)};
    // The lamp starts at 1.0, and adding 0.5 gives 1.5 both as the result and in the field checked
    // next.
    EXPECT_EQ(brighten->invoke(&lamp, by), Value(1.5f));
    EXPECT_EQ(lamp._brightness, 1.5f);
}

TEST_F(Reflection, PointerParametersAndResultsAreReferencesAndADestroyedObjectIsNone)
{
    // The lambda takes a plain pointer, which is looked up by the kind of a handle to the same
    // class.
    const engine::MethodInfo* brighter = type.FindMethod("Brighter", Kinds<Handle<TestLamp>>());
    ASSERT_NE(brighter, nullptr);
    EXPECT_EQ(brighter->result->Name(), "TestLamp");
    TestLamp& other = world.CreateObject("Other").AddComponent<TestLamp>();
    other._brightness = 2.0f;
    const Value arguments[] = {engine::ToValue(Handle<TestLamp>(other))};
    // The other lamp has 2.0 against the default 1.0, so the result refers to it.
    EXPECT_EQ(brighter->invoke(&lamp, arguments).AsObjectId(), other.Id());
    world.Destroy(other);
    // The same argument is used again after Destroy with no tick between. It now arrives as a null
    // pointer, so the lambda falls back to its target.
    EXPECT_EQ(brighter->invoke(&lamp, arguments).AsObjectId(), lamp.Id()) << "the destroyed lamp is passed as none";
}

TEST_F(Reflection, StaticOperationsNeedNoTarget)
{
    const engine::MethodInfo* combine = type.FindMethod("Combine", Kinds<int, int>());
    ASSERT_NE(combine, nullptr);
    EXPECT_TRUE(combine->isStatic);
    ASSERT_TRUE(combine->ReturnsValue());
    EXPECT_EQ(combine->result->Name(), "int");
    const Value arguments[] = {Value(4), Value(2)};
    // There is no object to call on, so the target is null; 4 * 10 + 2 gives 42.
    EXPECT_EQ(combine->invoke(nullptr, arguments), Value(42));
}

struct KindName {
    const ValueKind* kind;
    const char* name;
};

TEST(ReflectionKinds, NamesReadAsAuthorsWriteThem)
{
    // Handles show only the class they point at, arrays nest their names, and a Value, which can
    // hold anything, reads as "any".
    const KindName cases[] = {
        {&KindOf<bool>(), "bool"},
        {&KindOf<float>(), "float"},
        {&KindOf<std::string>(), "string"},
        {&KindOf<Vector2>(), "Vector2"},
        {&KindOf<engine::Vector3>(), "Vector3"},
        {&KindOf<Color>(), "Color"},
        {&KindOf<engine::Rect>(), "Rect"},
        {&KindOf<engine::Quaternion>(), "Quaternion"},
        {&KindOf<Value>(), "any"},
        {&KindOf<std::vector<int>>(), "Array<int>"},
        {&KindOf<std::vector<std::vector<float>>>(), "Array<Array<float>>"},
        {&KindOf<LampMode>(), "LampMode"},
        {&KindOf<Handle<TestLamp>>(), "TestLamp"},
        {&KindOf<Handle<SceneObject>>(), "SceneObject"},
        {&KindOf<std::vector<Handle<TestSpotLamp>>>(), "Array<TestSpotLamp>"},
    };
    for (const KindName& c : cases)
        EXPECT_EQ(c.kind->Name(), c.name);
}

// The argument's kind is offered to the parameter's kind, and the direction matters: a lamp will
// do for a component, but not the other way round.
struct Handing {
    const char* what;
    const ValueKind* parameter;
    const ValueKind* argument;
    bool accepted;
};

TEST(ReflectionKinds, AParameterTakesItsOwnKindOrASubtypeButNotABaseType)
{
    // Arrays follow the rule of their elements, so lamps pass for components, but a single lamp is
    // not an array of lamps. An int passes neither for a float nor for an enum, and "any" takes
    // both single references and arrays.
    const Handing cases[] = {
        {"lamp for component", &KindOf<Handle<Component>>(), &KindOf<Handle<TestLamp>>(), true},
        {"spot lamp for lamp", &KindOf<Handle<TestLamp>>(), &KindOf<Handle<TestSpotLamp>>(), true},
        {"lamp for lamp", &KindOf<Handle<TestLamp>>(), &KindOf<Handle<TestLamp>>(), true},
        {"component for lamp", &KindOf<Handle<TestLamp>>(), &KindOf<Handle<Component>>(), false},
        {"lamp for spot lamp", &KindOf<Handle<TestSpotLamp>>(), &KindOf<Handle<TestLamp>>(), false},
        {"switch for lamp", &KindOf<Handle<TestLamp>>(), &KindOf<Handle<TestSwitch>>(), false},
        {"component for scene object", &KindOf<Handle<SceneObject>>(), &KindOf<Handle<Component>>(), false},
        {"lamps for components", &KindOf<std::vector<Handle<Component>>>(),
         &KindOf<std::vector<Handle<TestLamp>>>(), true},
        {"components for lamps", &KindOf<std::vector<Handle<TestLamp>>>(),
         &KindOf<std::vector<Handle<Component>>>(), false},
        {"lamp for lamps", &KindOf<std::vector<Handle<TestLamp>>>(), &KindOf<Handle<TestLamp>>(), false},
        {"int for float", &KindOf<float>(), &KindOf<int>(), false},
        {"int for mode", &KindOf<LampMode>(), &KindOf<int>(), false},
        {"mode for mode", &KindOf<LampMode>(), &KindOf<LampMode>(), true},
        {"lamp for any", &KindOf<Value>(), &KindOf<Handle<TestLamp>>(), true},
        {"ints for any", &KindOf<Value>(), &KindOf<std::vector<int>>(), true},
    };
    for (const Handing& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.parameter->Accepts(*c.argument), c.accepted);
    }
}

TEST(ReflectionCallbacks, OnlyAClassThatOverridesUpdateIsCalledForUpdates)
{
    // The whole mask is compared, so this also shows that no other per-frame callback is marked.
    EXPECT_EQ(TestLamp::StaticType().Callbacks(), engine::CallsUpdate);
    EXPECT_EQ(TestSpotLamp::StaticType().Callbacks(), engine::CallsUpdate) << "inherited from TestLamp";
    EXPECT_EQ(TestSwitch::StaticType().Callbacks(), 0u);

    engine::World world;
    auto& object = world.CreateObject("Lamp");
    auto& lamp = object.AddComponent<TestLamp>();
    // A component without Update shares the object, to show that it does not disturb the lamp's
    // calls.
    object.AddComponent<TestSwitch>();
    world.Tick();
    world.Tick();
    // Update already runs in the first tick after the component is added, so two ticks give two.
    EXPECT_EQ(lamp._updates, 2);
}

} // namespace
} // namespace enginetest
