#include "engine/render/ImageDecode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <fstream>
#include <string_view>
#include <utility>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's side is ImageDecode.js. A decode is a number; zero is none.
EM_JS(int, QuorPageDecodeStart, (const char* path), { return Module.quorImageDecodes.Start(UTF8ToString(path)); });
// 0 while the page decodes, 1 with the pixels in, -1 when it could not decode them.
EM_JS(int, QuorPageDecodeState, (int decode), { return Module.quorImageDecodes.State(decode); });
EM_JS(int, QuorPageDecodeWidth, (int decode), { return Module.quorImageDecodes.Width(decode); });
EM_JS(int, QuorPageDecodeHeight, (int decode), { return Module.quorImageDecodes.Height(decode); });
EM_JS(void, QuorPageDecodeCopy, (int decode, void* pixels, int pitch),
      { Module.quorImageDecodes.Copy(decode, pixels, pitch); });
EM_JS(void, QuorPageDecodeRelease, (int decode), { Module.quorImageDecodes.Release(decode); });
#endif

namespace engine {
namespace {

std::uint32_t BigEndian32(const std::uint8_t* bytes)
{
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

#ifdef __EMSCRIPTEN__
// Enough for the header and the text and size chunks an image program writes before the image data;
// a file with more there is decoded by SDL_image.
constexpr std::size_t PngHeadBytes = 4096;

std::vector<std::uint8_t> ReadHead(const std::string& path)
{
    std::vector<std::uint8_t> head(PngHeadBytes);
    std::ifstream file(path, std::ios::binary);
    file.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(std::max<std::streamsize>(file.gcount(), 0)));
    return head;
}
#endif

} // namespace

bool ImageDecode::IsPlainPng(std::span<const std::uint8_t> head)
{
    constexpr std::array<std::uint8_t, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The signature, then IHDR: its length (13), type, width, height, bit depth, colour type,
    // compression, filter, interlace.
    if (head.size() < 33 || !std::equal(signature.begin(), signature.end(), head.begin()) ||
        BigEndian32(&head[8]) != 13 || std::memcmp(&head[12], "IHDR", 4) != 0)
        return false;
    const std::uint8_t depth = head[24], colour = head[25], interlace = head[28];
    if (depth != 8 || (colour != 2 && colour != 6) || interlace != 0)
        return false;
    // Chunks that leave the pixels alone in every decoder; any other before the image data (a
    // colour profile, gamma, chromaticities, a transparency key, a palette) sends the file to SDL_image.
    constexpr std::array<std::string_view, 5> harmless{"tEXt", "zTXt", "iTXt", "pHYs", "tIME"};
    for (std::size_t at = 33; at + 8 <= head.size();) {
        const std::uint32_t length = BigEndian32(&head[at]);
        const std::string_view type(reinterpret_cast<const char*>(&head[at + 4]), 4);
        if (type == "IDAT")
            return true;
        // A chunk that runs past the head hides where the image data starts.
        if (std::find(harmless.begin(), harmless.end(), type) == harmless.end() ||
            std::uint64_t{length} + 12 > head.size() - at)
            return false;
        // Its data and its check sum.
        at += 12 + static_cast<std::size_t>(length);
    }
    return false;
}

SDL_Surface* ImageDecode::DecodeNow(const std::string& path, std::string& error)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        error = IMG_GetError();
        return nullptr;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!converted)
        error = SDL_GetError();
    return converted;
}

std::unique_ptr<ImageDecode> ImageDecode::Start(const std::string& path)
{
    std::unique_ptr<ImageDecode> decode(new ImageDecode(path));
#ifdef __EMSCRIPTEN__
    if (IsPlainPng(ReadHead(path)))
        decode->_pageDecode = QuorPageDecodeStart(path.c_str());
    if (decode->_pageDecode)
        return decode;
#endif
    decode->_decoded = DecodeNow(path, decode->_error);
    return decode;
}

ImageDecode::~ImageDecode()
{
#ifdef __EMSCRIPTEN__
    if (_pageDecode)
        QuorPageDecodeRelease(_pageDecode);
#endif
    SDL_FreeSurface(_decoded);
}

bool ImageDecode::Done()
{
#ifdef __EMSCRIPTEN__
    if (_pageDecode)
        return QuorPageDecodeState(_pageDecode) != 0;
#endif
    return true;
}

SDL_Surface* ImageDecode::Take(std::string& error)
{
    assert(!_taken && "an image decode's pixels are taken once");
    _taken = true;
#ifdef __EMSCRIPTEN__
    if (_pageDecode) {
        const int decode = std::exchange(_pageDecode, 0);
        if (QuorPageDecodeState(decode) == 1) {
            _decoded = SDL_CreateRGBSurfaceWithFormat(0, QuorPageDecodeWidth(decode), QuorPageDecodeHeight(decode), 32,
                                                      SDL_PIXELFORMAT_RGBA32);
            if (_decoded)
                QuorPageDecodeCopy(decode, _decoded->pixels, _decoded->pitch);
        }
        QuorPageDecodeRelease(decode);
        if (!_decoded)
            _decoded = DecodeNow(_path, _error);
    }
#endif
    error = _error;
    return std::exchange(_decoded, nullptr);
}

} // namespace engine
