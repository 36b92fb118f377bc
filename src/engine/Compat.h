#pragma once

// The few C++20 library pieces the engine and framework use that an older standard library lacks: the
// browser build's (libc++ 13) has coroutines only as <experimental/coroutine>, no std::ranges
// algorithms, no std::bit_cast, and its C library no malloc_trim. Its missing floating-point
// to_chars/from_chars are compat/CharConv.h's, beneath the engine, as the string table's reader needs
// them too. Where the library has them (the native builds), this header only includes them. Each
// stand-in is keyed to the library's own feature macro, so it disappears by itself once the library
// catches up.

#include <algorithm>
#include <bit>
#include <functional>
#include <iterator>
#include <version>

#include "compat/CharConv.h"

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
