#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct SDL_Surface;

namespace engine {

// An image file decoded to 8-bit RGBA, top row first, exactly as SDL_image reads it. A browser page
// decodes a plain PNG (IsPlainPng) off its main thread, in a worker (ImageDecode.js): Start hands the
// file over and the pixels arrive a few frames later. Everywhere else, and for any other file, SDL_image
// decodes it in Start and the decode is done at once.
class ImageDecode {
public:
    // Starts decoding the file at `path` (a path of the file system, not a data name). Once `abandon`
    // (when given) is set, the file reads as ended, so a decode on a thread nobody waits for any more
    // fails within a few rows instead of running to its end.
    static std::unique_ptr<ImageDecode> Start(const std::string& path, const std::atomic<bool>* abandon = nullptr);
    ~ImageDecode();
    ImageDecode(const ImageDecode&) = delete;
    ImageDecode& operator=(const ImageDecode&) = delete;

    const std::string& Path() const { return _path; }
    // Whether the pixels are in; a decode that failed off the thread is done too (Take says why).
    bool Done();
    // The pixels as an SDL_PIXELFORMAT_RGBA32 surface the caller owns, or null with `error` saying why.
    // Once only. A decode the page has not finished, or could not do, is done by SDL_image now.
    SDL_Surface* Take(std::string& error);

    // Whether a file that begins with `head` is a PNG the page's decoder reads: 8 bits per channel, RGB
    // or RGBA, not interlaced, and before its image data no chunk that changes the pixels (a palette, a
    // transparent colour) or that a decoder may apply (a colour profile, gamma). `head` must reach the
    // first image data for a true answer.
    static bool IsPlainPng(std::span<const std::uint8_t> head);
    // Decodes `path` with SDL_image now; `abandon` as for Start.
    static SDL_Surface* DecodeNow(const std::string& path, std::string& error,
                                  const std::atomic<bool>* abandon = nullptr);

private:
    explicit ImageDecode(std::string path) : _path(std::move(path)) {}

    std::string _path;
    // The decode the page runs for this file; zero when there is none.
    int _pageDecode = 0;
    SDL_Surface* _decoded = nullptr; // owned until taken
    std::string _error;
    bool _taken = false;
};

} // namespace engine
