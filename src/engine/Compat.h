#pragma once

// The few C++20 library pieces the engine and framework use that an older standard library lacks: the
// browser build's (libc++ 13) has coroutines only as <experimental/coroutine>, no std::ranges
// algorithms, no std::bit_cast, no floating-point to_chars/from_chars, and its C library no
// malloc_trim. Where the library has them (the native builds), this header only includes them. Each stand-in is keyed to the
// library's own feature macro, so it disappears by itself once the library catches up.

#include <algorithm>
#include <bit>
#include <charconv>
#include <functional>
#include <iterator>
#include <version>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif

namespace engine {
// Whether std::async can start a thread. A browser build without threads hands such work to
// std::launch::deferred instead, and whoever polls the future runs it on the main thread.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool HasThreads = false;
#else
inline constexpr bool HasThreads = true;
#endif
// Whether each function is compiled when it first runs: a browser compiles WebAssembly lazily, so the
// first run of a large piece of code (a physics step) costs milliseconds more than the ones after it.
#ifdef __EMSCRIPTEN__
inline constexpr bool CompilesOnFirstUse = true;
#else
inline constexpr bool CompilesOnFirstUse = false;
#endif
} // namespace engine

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif
#if !defined(__GLIBC__)
// A WebAssembly memory only grows: there are no free pages to hand back.
inline int malloc_trim(std::size_t) { return 0; }
#endif

#if !defined(__cpp_lib_ranges)
namespace std::ranges {

template <class Range, class Value, class Projection = std::identity>
auto find(Range&& range, const Value& value, Projection projection = {})
{
    return std::find_if(std::begin(range), std::end(range),
                        [&](auto&& element) { return std::invoke(projection, element) == value; });
}

template <class Range, class Predicate, class Projection = std::identity>
bool any_of(Range&& range, Predicate predicate, Projection projection = {})
{
    return std::any_of(std::begin(range), std::end(range),
                       [&](auto&& element) { return std::invoke(predicate, std::invoke(projection, element)); });
}

template <class Range, class Compare = std::ranges::less, class Projection = std::identity>
void stable_sort(Range&& range, Compare compare = {}, Projection projection = {})
{
    std::stable_sort(std::begin(range), std::end(range), [&](auto&& a, auto&& b) {
        return std::invoke(compare, std::invoke(projection, a), std::invoke(projection, b));
    });
}

} // namespace std::ranges
#endif

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept
{
    return __builtin_bit_cast(To, from);
}
} // namespace std
#endif

#if !defined(__cpp_lib_to_chars)
namespace engine::compat {
// The shortest text that reads back as the same value, in fixed or scientific notation, whichever is
// shorter (fixed on a tie), as std::to_chars writes it.
std::to_chars_result ShortestChars(char* first, char* last, double value, bool isFloat);
// Reads a decimal number as std::from_chars does: no leading space or '+', no hexadecimal.
std::from_chars_result ParseChars(const char* first, const char* last, float& value);
std::from_chars_result ParseChars(const char* first, const char* last, double& value);
} // namespace engine::compat

namespace std {
inline to_chars_result to_chars(char* first, char* last, float value)
{
    return engine::compat::ShortestChars(first, last, value, true);
}
inline to_chars_result to_chars(char* first, char* last, double value)
{
    return engine::compat::ShortestChars(first, last, value, false);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value)
{
    return engine::compat::ParseChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value)
{
    return engine::compat::ParseChars(first, last, value);
}
} // namespace std
#endif
