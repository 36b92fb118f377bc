#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UISelectable.h"

namespace engine {

class Renderer;
class SceneObject;

// One of a list of options. Its caption object's UIText shows the chosen option. A click opens the
// list under it, one row of the drop-down's height per option, drawn over the rest of its canvas; a
// click on a row chooses that option, and any other press closes the list.
class UIDropdown final : public UISelectable, public IPointerClickHandler {
    QUOR_OBJECT(UIDropdown, UISelectable)

public:
    const std::vector<std::string>& Options() const { return _options; }
    // Keeps the value inside the new list, without notifying.
    void SetOptions(std::vector<std::string> options);
    // The index of the chosen option; -1 with no options.
    int Value() const { return _value; }
    // Clamped to the options; listeners hear a change only, and only when `notify` is set. The
    // caption follows either way.
    void SetValue(int value, bool notify = true);
    UIEvent<int>& OnValueChanged() { return _onValueChanged; }
    // The object whose UIText shows the chosen option.
    void SetCaption(Handle<SceneObject> caption)
    {
        _caption = caption;
        RefreshShownValue();
    }
    // Shows the chosen option in the caption again.
    void RefreshShownValue();

    bool IsExpanded() const { return _expanded; }
    void Show();
    void Hide() { _expanded = false; }
    // The row of the open list under a screen point, or -1.
    int RowAt(Vector2 screen) const;

    void Awake() override;
    void OnPointerClick(const PointerEventData& pointer) override;
    // Called by the canvas after its graphics while the list is open.
    void DrawList(Renderer& renderer);

private:
    std::optional<Rect> RowRect(int row) const;

    std::vector<std::string> _options;
    int _value = 0;
    Handle<SceneObject> _caption;
    Color _listColor{0.15f, 0.15f, 0.15f, 0.95f};
    Color _chosenColor{0.3f, 0.3f, 0.45f, 1.0f};
    Color _textColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool _expanded = false;
    std::vector<TextCache> _rowTexts;
    UIEvent<int> _onValueChanged;
};

} // namespace engine
