#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/ui/UICall.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UISelectable.h"

namespace engine {

// Tells its click listeners when it is pressed and released under the pointer while interactable,
// then runs the calls its scene file lists in `onClick`, in order. A click first plays the sound group
// `clickSound`, when one is named.
class UIButton final : public UISelectable, public IPointerClickHandler {
    QUOR_OBJECT(UIButton, UISelectable)

public:
    UIEvent<>& OnClick() { return _onClick; }
    const std::vector<Handle<UICall>>& OnClickCalls() const { return _calls; }
    void SetOnClickCalls(std::vector<Handle<UICall>> calls);
    // Runs the click listeners, then the click calls, as a click would, if the button is interactable.
    // A call that cannot be made is reported once and skipped; the others still run.
    void Click();

    void OnPointerClick(const PointerEventData& pointer) override;

    std::string clickSound;

private:
    void RunCalls();
    void ReportOnce(std::size_t index, const std::string& problem);

    UIEvent<> _onClick;
    std::vector<Handle<UICall>> _calls;
    std::set<std::size_t> _reported; // indices into _calls
    bool _clicking = false;
};

} // namespace engine
