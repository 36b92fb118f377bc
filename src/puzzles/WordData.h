#pragma once

#include <string>

#include "engine/Asset.h"

namespace Quor::VantorJam {

// One target word of a word puzzle, written in place inside the controller's `_words` list, and
// whether it has been found since the scene was loaded.
class WordData : public engine::Asset {
    QUOR_OBJECT(WordData, engine::Asset)

public:
    const std::string& Word() const { return _word; }
    const std::string& EventName() const { return _eventName; }
    // Found words stay found until the scene is loaded again; scene data never sets this.
    bool Activated() const { return _activated; }
    void SetActivated(bool activated) { _activated = activated; }

    std::string _word;
    std::string _eventName;

private:
    bool _activated = false;
};

} // namespace Quor::VantorJam
