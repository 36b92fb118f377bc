/*
 * Gives the interface tests a ready screen, short ways to add boxes and move the pointer, and a
 * component that records notifications. The constructor builds the camera and the canvas in the
 * world inherited from RenderFixture, and AddBox hangs its boxes under that canvas. Pointer input
 * is only queued, so a test has to call world.Tick() before it looks for an effect.
 */
#pragma once

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/ui/UIRect.h"

namespace rendertest {

// Writes down which pointer notifications its object got, and in which frame.
class PointerJournal final : public engine::Component,
                             public engine::IPointerEnterHandler,
                             public engine::IPointerExitHandler,
                             public engine::IPointerClickHandler {
    QUOR_OBJECT(PointerJournal, engine::Component)

public:
    void OnPointerEnter(const engine::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(const engine::PointerEventData&) override { Note("exit"); }
    void OnPointerClick(const engine::PointerEventData&) override { Note("click"); }
    // Public, so that tests can compare the whole list or clear it between cases.
    std::vector<std::string> entries;

private:
    void Note(const char* what)
    {
        // An entry reads like "enter 2": the kind, a space and the frame count at the moment of
        // the call.
        entries.push_back(std::string(what) + " " + std::to_string(engine::World::Current().GetTime().frameCount));
    }
};

// A 64x48 screen with a camera (blue) and a canvas with a raycaster over it.
class UIFixture : public RenderFixture {
protected:
    UIFixture()
    {
        AddCamera();
        engine::SceneObject& object = world.CreateObject("Canvas");
        canvas = &object.AddComponent<engine::UICanvas>();
        raycaster = &object.AddComponent<engine::UIRaycaster>();
    }

    engine::UIEventSystem& Events() { return world.GetSystem<engine::UIEventSystem>(); }

    // A coloured rectangle under `parent` (the canvas when null) at `rect`'s anchors.
    engine::SceneObject& AddBox(std::string name, engine::Color color, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                engine::Vector2 pivot, engine::Vector2 position, engine::Vector2 size,
                                engine::SceneObject* parent = nullptr)
    {
        engine::SceneObject& object = world.CreateObject(std::move(name));
        // Without a parent given, the box goes directly under the canvas; outside any canvas it
        // would have no placement.
        object.SetParent(parent ? parent : &canvas->GetSceneObject());
        auto& rect = object.AddComponent<engine::UIRect>();
        rect.SetAnchors(anchorMin, anchorMax);
        rect.SetPivot(pivot);
        rect.SetPosition(position);
        // The size adds to the span between the anchors: 64 pixels with a size of -8 make 56.
        rect.SetSize(size);
        object.AddComponent<engine::UIImage>().SetColor(color);
        return object;
    }

    // The fixture class in PointerTest.cpp has the same name and hides this method there, so its
    // tests go through the three helpers below.
    void Pointer(engine::PointerEvent::Kind kind, engine::Vector2 at) { world.GetInput().Push({kind, 0, at}); }
    void MoveTo(engine::Vector2 at) { Pointer(engine::PointerEvent::Kind::Move, at); }
    void Press(engine::Vector2 at) { Pointer(engine::PointerEvent::Kind::Down, at); }
    void Release(engine::Vector2 at) { Pointer(engine::PointerEvent::Kind::Up, at); }

    // Both are set by the constructor and belong to objects in the world, so the fixture does not
    // delete them.
    engine::UICanvas* canvas = nullptr;
    engine::UIRaycaster* raycaster = nullptr;
};

} // namespace rendertest
