#pragma once

namespace engine {

// Anything with one overall opacity from 0 to 1 (a sprite, a UI group, a text label), so fades can
// treat them alike.
class HasAlpha {
public:
    virtual ~HasAlpha() = default;
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;
};

} // namespace engine
