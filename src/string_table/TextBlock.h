#pragma once

#include <cstddef>

namespace Quor::Framework {

// Memory for decoded text, mapped with its pages already in place: a large table's parts, decoded
// on several threads at once, would otherwise spend most of a cold load faulting pages in one at a
// time, every thread waiting on the others.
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
