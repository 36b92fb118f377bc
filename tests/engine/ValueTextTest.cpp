/*
 * Checks the readable text made from engine values: plain values in the first test, references to
 * objects and components in the second. The reference test needs a world, because the text depends
 * on whether the target still exists.
 */
#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/ValueText.h"
#include "engine/World.h"
#include "engine/render/SpriteRenderer.h"

namespace enginetest {
namespace {

using engine::Value;

TEST(ValueText, PlainValuesReadAsAnAuthorWritesThem)
{
    // An enum value prints its name when it has one and its number otherwise: 1 in LogLevel gives
    // Warning, while 7 matches no name and stays 7.
    const std::pair<Value, const char*> cases[] = {
        {Value(), "none"},
        {Value(true), "true"},
        {Value(-3), "-3"},
        {Value(0.5f), "0.5"},
        {Value("Door"), "\"Door\""},
        {Value(engine::Vector2{1.0f, -2.5f}), "(1, -2.5)"},
        {Value(engine::Vector3{1.0f, 2.0f, 3.0f}), "(1, 2, 3)"},
        {Value(engine::Color{1.0f, 0.5f, 0.0f, 1.0f}), "RGBA(1, 0.5, 0, 1)"},
        {Value(engine::Rect{0.0f, 0.0f, 2.0f, 1.0f}), "Rect(0, 0, 2, 1)"},
        {engine::ToValue(std::vector<int>{4, 2}), "[4, 2]"},
        {Value::Enum(*engine::FindEnum("LogLevel"), 1), "Warning"},
        {Value::Enum(*engine::FindEnum("LogLevel"), 7), "7"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(engine::ValueText(value), text);
}

TEST(ValueText, ReferencesNameTheirObjectAndSayWhenItIsGone)
{
    engine::World world;
    engine::SceneObject& lamp = world.CreateObject("Lamp");
    auto& renderer = lamp.AddComponent<engine::SpriteRenderer>();
    const Value object = engine::ToValue(engine::Handle<engine::SceneObject>(lamp));
    const Value component = engine::ToValue(engine::Handle<engine::SpriteRenderer>(renderer));
    EXPECT_EQ(engine::ValueText(object), "'Lamp'");
    EXPECT_EQ(engine::ValueText(component), "SpriteRenderer on 'Lamp'");
    EXPECT_EQ(engine::ValueText(engine::ToValue(engine::Handle<engine::SceneObject>())), "none");
    world.Destroy(lamp);
    // The value was made before its object was destroyed; it still knows the component's type but
    // no longer names the object. No tick is needed for the text to change.
    EXPECT_EQ(engine::ValueText(component), "a destroyed SpriteRenderer");
}

} // namespace
} // namespace enginetest
