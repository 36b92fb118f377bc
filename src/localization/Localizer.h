#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace Quor::Framework {

// Shows the text of one identifier, in the current language, on the text label of its scene object
// (a TextLabel in the scene or a UIText on the user interface). The label is rewritten at every
// enable, identifier change and language change; an identifier without a text shows itself.
class Localizer : public engine::Component {
    QUOR_OBJECT(Localizer, engine::Component)

public:
    const std::string& TextId() const { return _textId; }
    // Stores the identifier and refreshes the label at once.
    void SetTextId(std::string textId);

    void OnEnable() override;
    void Refresh();

private:
    std::string _textId;
    // The label found by the last refresh: a TextLabel or a UIText.
    engine::Handle<engine::Component> _textTM;
    bool _reportedNoLabel = false;
};

} // namespace Quor::Framework
