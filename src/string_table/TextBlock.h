#pragma once

#include <cstddef>

namespace Quor::Framework {

// Memory for decoded text, mapped in huge pages where the system has them: a large table's parts,
// decoded on several threads at once, would otherwise spend most of a cold load faulting small pages
// in one at a time. The pages are not populated when mapped: populating holds the process's memory
// map, and every other thread's allocation waits on it, so the parts would be decoded one by one.
class TextBlock {
public:
    TextBlock() = default;
    explicit TextBlock(std::size_t size);
    ~TextBlock();
    TextBlock(TextBlock&& other) noexcept;
    TextBlock& operator=(TextBlock&& other) noexcept;
    TextBlock(const TextBlock&) = delete;
    TextBlock& operator=(const TextBlock&) = delete;

    char* Data() const { return _data; }

private:
    char* _data = nullptr;
    std::size_t _size = 0;
};

} // namespace Quor::Framework
