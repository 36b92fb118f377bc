/*
 * Assigns variables and branches on comparisons. The actions share EveryFrameAction's timing, so
 * each one supplies only a Step; the setters inherit theirs from one template. A test sends the
 * event for its current outcome at each Step, so with `everyFrame` an unchanged outcome is sent
 * again every frame, not just when it changes.
 */
#include "engine/state/actions/VariableActions.h"

#include <cmath>

namespace engine {

// The setters have the same three fields, inherited from SetValueAction and EveryFrameAction, so
// one body serves them all. A new setter needs a line in the list below as well as its class.
#define QUOR_REGISTER_SET_ACTION(T)                                                                          \
    QUOR_REGISTER(T)                                                                                         \
    {                                                                                                        \
        type.Field("variable", &T::variable);                                                                \
        type.Field("value", &T::value);                                                                      \
        type.Field("everyFrame", &T::everyFrame);                                                            \
    }
QUOR_REGISTER_SET_ACTION(SetBool)
QUOR_REGISTER_SET_ACTION(SetInt)
QUOR_REGISTER_SET_ACTION(SetFloat)
QUOR_REGISTER_SET_ACTION(SetString)
#undef QUOR_REGISTER_SET_ACTION

namespace {
// One event that is set is enough to pass; the message comes back only when all of them are none.
// An empty string means no error.
std::string NoEventsError(std::initializer_list<const FsmEvent*> events)
{
    for (const FsmEvent* event : events)
        if (!event->IsNone())
            return {};
    return "Action sends no events!";
}
} // namespace

QUOR_REGISTER(BoolTest)
{
    type.Field("boolVariable", &BoolTest::boolVariable);
    type.Field("isTrue", &BoolTest::isTrue);
    type.Field("isFalse", &BoolTest::isFalse);
    type.Field("everyFrame", &BoolTest::everyFrame);
}

QUOR_REGISTER(IntCompare)
{
    type.Field("integer1", &IntCompare::integer1);
    type.Field("integer2", &IntCompare::integer2);
    type.Field("equal", &IntCompare::equal);
    type.Field("lessThan", &IntCompare::lessThan);
    type.Field("greaterThan", &IntCompare::greaterThan);
    type.Field("everyFrame", &IntCompare::everyFrame);
}

std::string IntCompare::ErrorCheck() { return NoEventsError({&equal, &lessThan, &greaterThan}); }

void IntCompare::Step()
{
    const int a = integer1.Get();
    const int b = integer2.Get();
    // Exactly one of the three is chosen: 3 against 5 picks `lessThan`, 5 against 5 picks `equal`.
    Send(a == b ? equal : a < b ? lessThan : greaterThan);
}

QUOR_REGISTER(FloatCompare)
{
    type.Field("float1", &FloatCompare::float1);
    type.Field("float2", &FloatCompare::float2);
    type.Field("tolerance", &FloatCompare::tolerance);
    type.Field("equal", &FloatCompare::equal);
    type.Field("lessThan", &FloatCompare::lessThan);
    type.Field("greaterThan", &FloatCompare::greaterThan);
    type.Field("everyFrame", &FloatCompare::everyFrame);
}

std::string FloatCompare::ErrorCheck() { return NoEventsError({&equal, &lessThan, &greaterThan}); }

void FloatCompare::Step()
{
    const float a = float1.Get();
    const float b = float2.Get();
    // The limit itself counts as equal: 1.0 and 1.25 match with a tolerance of 0.25, but with
    // 0.125 they send `lessThan`. A negative tolerance never matches, and a NaN operand fails both
    // tests and ends in `greaterThan`.
    if (std::fabs(a - b) <= tolerance.Get())
        Send(equal);
    else
        Send(a < b ? lessThan : greaterThan);
}

QUOR_REGISTER(StringCompare)
{
    type.Field("stringVariable", &StringCompare::stringVariable);
    type.Field("compareTo", &StringCompare::compareTo);
    type.Field("equalEvent", &StringCompare::equalEvent);
    type.Field("notEqualEvent", &StringCompare::notEqualEvent);
    type.Field("storeResult", &StringCompare::storeResult);
    type.Field("everyFrame", &StringCompare::everyFrame);
}

void StringCompare::Step()
{
    // An exact comparison, so case and spaces matter.
    const bool same = stringVariable.Get() == compareTo.Get();
    // Stored before the event goes out, so that what reacts to the event can read this result.
    if (storeResult.IsBound())
        storeResult.Set(same);
    Send(same ? equalEvent : notEqualEvent);
}

} // namespace engine
