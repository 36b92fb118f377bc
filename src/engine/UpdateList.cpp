#include "engine/UpdateList.h"

#include <algorithm>

namespace engine {

void UpdateList::Insert(Handle<Component> component, std::uint64_t order)
{
    const auto at = std::lower_bound(_entries.begin(), _entries.end(), order,
                                     [](const Entry& entry, std::uint64_t value) { return entry.order < value; });
    const auto index = static_cast<std::size_t>(at - _entries.begin());
    _entries.insert(at, {component, order});
    if (!_running)
        return;
    if (index < _next)
        ++_next;
    // At the end of the pass's range: it was listed before the pass began (entries attached since
    // come later and are not started, so a visit to them does nothing).
    if (index <= _end)
        ++_end;
}

} // namespace engine
