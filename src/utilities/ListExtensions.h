#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Random.h"

namespace Quor::Framework::ListExtensions {

// Appends each item that the list does not already hold (by ==), in order; duplicates among the
// items go in once.
template <class T, class Items>
void AddUnique(std::vector<T>& self, const Items& items)
{
    for (const auto& item : items)
        if (std::find(self.begin(), self.end(), item) == self.end())
            self.push_back(item);
}

// Shuffles in place with the engine's generator: each place swaps with itself or a later one.
template <class T>
void Shuffle(std::vector<T>& ts)
{
    const int count = static_cast<int>(ts.size());
    for (int i = 0; i + 1 < count; ++i) {
        const int j = engine::Random::Range(i, count);
        std::swap(ts[i], ts[j]);
    }
}

} // namespace Quor::Framework::ListExtensions
