#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "string_table/TextBlock.h"

namespace Quor::Framework {

// The texts of a loaded string table by key, in as few allocations as the table has blocks of text:
// keys and texts stay in the blocks they were decoded into, and an open-addressing index of the keys
// answers a lookup with one hash and, mostly, one probe.
class StringTable {
public:
    // A key's text in one language; no data where the key's record had no field for it.
    struct Text {
        const char* data = nullptr;
        std::uint32_t length = 0;
    };
    struct Entry {
        std::string_view key;
        std::size_t hash = 0;
        // The record's line, for reports of later duplicates.
        long line = 0;
        // One per language.
        const Text* texts = nullptr;
        // The key's character data, or -1.
        int dataIndex = -1;
    };

    static std::size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

    // Room for this many keys, so adding them never grows the index.
    void Reserve(std::size_t keys, int languages);
    // Keeps a block that keys and texts point into, and the texts that entries point into, for as
    // long as the table lives.
    void Keep(TextBlock block, std::vector<Text> texts);

    const Entry* Find(std::string_view key, std::size_t hash) const;
    const Entry* Find(std::string_view key) const { return Find(key, Hash(key)); }
    // Adds a key that Find does not know.
    void Add(const Entry& entry);

    std::optional<std::string_view> TextOf(const Entry& entry, int languageIdx) const;
    int Languages() const { return _languages; }
    std::size_t Size() const { return _entries.size(); }

private:
    void Grow();

    int _languages = 0;
    std::vector<Entry> _entries;
    // The key's hash in the high half, so most probes of other keys touch no entry, and the entry
    // index + 1 in the low half; 0 is a free place. A power of two, at most half full.
    std::vector<std::uint64_t> _index;
    std::vector<TextBlock> _blocks;
    std::vector<std::vector<Text>> _texts;
};

} // namespace Quor::Framework
