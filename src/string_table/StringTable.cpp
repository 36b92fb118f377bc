/*
 * Keeps entries in a vector and finds them by key through an index probed linearly. Add claims the
 * first free slot from the hash's place, and Find follows the same path. An unknown key ends its
 * search only at a free slot, which growing in Add guarantees.
 */
#include "string_table/StringTable.h"

#include <algorithm>

namespace Quor::Framework {

namespace {
constexpr std::uint64_t HashBits = 0xFFFFFFFF00000000ull;

// The + 1 keeps entry 0 distinct from a free place, which is 0.
std::uint64_t Tagged(std::uint64_t hash, std::size_t entry) { return (hash & HashBits) | (entry + 1); }
} // namespace

void StringTable::Reserve(std::size_t keys, int languages)
{
    _languages = languages;
    _entries.reserve(keys);
    // 100 keys give 256 places: the first power of two from 200 up, so places - 1 is a mask.
    std::size_t places = 16;
    while (places < keys * 2)
        places *= 2;
    if (places > _index.size()) {
        _index.assign(places, 0);
        for (std::size_t entry = 0; entry < _entries.size(); ++entry) {
            std::size_t place = _entries[entry].hash & (places - 1);
            while (_index[place] != 0)
                place = (place + 1) & (places - 1);
            _index[place] = Tagged(_entries[entry].hash, entry);
        }
    }
}

void StringTable::Grow() { Reserve(std::max<std::size_t>(_entries.size() * 2, 16), _languages); }

const StringTable::Entry* StringTable::Find(std::string_view key, std::size_t hash) const
{
    if (_index.empty())
        return nullptr;
    const std::size_t mask = _index.size() - 1;
    for (std::size_t place = hash & mask;; place = (place + 1) & mask) {
        const std::uint64_t slot = _index[place];
        if (slot == 0)
            return nullptr;
        if ((slot & HashBits) != (hash & HashBits))
            continue;
        const Entry& entry = _entries[(slot & ~HashBits) - 1];
        if (entry.hash == hash && entry.key == key)
            return &entry;
    }
}

void StringTable::Keep(TextBlock block, std::vector<Text> texts)
{
    _blocks.push_back(std::move(block));
    _texts.push_back(std::move(texts));
}

void StringTable::Add(const Entry& entry)
{
    // With 16 places the ninth key makes 18 > 16, and Grow doubles the index to 32.
    if ((_entries.size() + 1) * 2 > _index.size())
        Grow();
    _entries.push_back(entry);
    const std::size_t mask = _index.size() - 1;
    std::size_t place = entry.hash & mask;
    while (_index[place] != 0)
        place = (place + 1) & mask;
    _index[place] = Tagged(entry.hash, _entries.size() - 1);
}

std::optional<std::string_view> StringTable::TextOf(const Entry& entry, int languageIdx) const
{
    // Before Reserve sets the language count it is 0, so every index is refused.
    if (languageIdx < 0 || languageIdx >= _languages)
        return std::nullopt;
    const Text& text = entry.texts[languageIdx];
    if (!text.data)
        return std::nullopt;
    return std::string_view(text.data, text.length);
}

} // namespace Quor::Framework
