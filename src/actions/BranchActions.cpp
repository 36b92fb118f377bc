/*
 * Turns a condition into one of two events. CheckLayer and IsMobilePlatform decide once, on entry,
 * while FloatBetweenTest supplies only Step and leaves it to EveryFrameAction when that runs.
 */
#include "actions/BranchActions.h"

#include "engine/World.h"
#include "engine/state/StateMachine.h"

namespace Quor::Framework {

QUOR_REGISTER(CheckLayer)
{
    type.Field("target", &CheckLayer::target)
        .Field("layer", &CheckLayer::layer)
        .Field("storeValue", &CheckLayer::storeValue)
        .Field("isTrueEvent", &CheckLayer::isTrueEvent)
        .Field("isFalseEvent", &CheckLayer::isFalseEvent);
}

void CheckLayer::OnEnter()
{
    const engine::SceneObject* object = target.Resolve(Machine());
    if (!object)
        return;
    // Compares layer indices, not masks: layer 3 matches an object on layer 3, not a mask with bit
    // 3 set.
    const bool onLayer = object->Layer() == layer;
    if (storeValue.IsBound())
        storeValue.Set(onLayer);
    Send(onLayer ? isTrueEvent : isFalseEvent);
    Finish();
}

QUOR_REGISTER(FloatBetweenTest)
{
    type.Field("floatVar", &FloatBetweenTest::floatVar)
        .Field("float1", &FloatBetweenTest::float1)
        .Field("float2", &FloatBetweenTest::float2)
        .Field("successEvent", &FloatBetweenTest::successEvent)
        .Field("failedEvent", &FloatBetweenTest::failedEvent)
        .Field("everyFrame", &FloatBetweenTest::everyFrame);
}

void FloatBetweenTest::Step()
{
    const float value = floatVar.Get();
    // Both bounds count as inside: with 1 and 3, the values 1 and 3 succeed and 3.5 fails. With
    // the bounds given as 3 and 1 no value succeeds, and NaN fails for any bounds.
    Send(float1.Get() <= value && value <= float2.Get() ? successEvent : failedEvent);
}

QUOR_REGISTER(IsMobilePlatform)
{
    type.Field("trueEvent", &IsMobilePlatform::trueEvent).Field("falseEvent", &IsMobilePlatform::falseEvent);
}

void IsMobilePlatform::OnEnter()
{
    Send(engine::World::Current().App().IsMobilePlatform() ? trueEvent : falseEvent);
}

} // namespace Quor::Framework
