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

// The file, read through a stream that ends once `abandon` is set: decoders read a file a piece at a
// time, so the decode in hand fails at its next read. Closing it closes the file.
SDL_RWops* AbandonableFile(const std::string& path, const std::atomic<bool>& abandon)
{
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file)
        return nullptr;
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) {
        SDL_RWclose(file);
        return nullptr;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = file;
    stream->hidden.unknown.data2 = const_cast<std::atomic<bool>*>(&abandon);
    stream->size = [](SDL_RWops* of) { return SDL_RWsize(static_cast<SDL_RWops*>(of->hidden.unknown.data1)); };
    stream->seek = [](SDL_RWops* of, Sint64 offset, int whence) {
        return SDL_RWseek(static_cast<SDL_RWops*>(of->hidden.unknown.data1), offset, whence);
    };
    stream->read = [](SDL_RWops* of, void* to, size_t size, size_t count) -> size_t {
        if (static_cast<const std::atomic<bool>*>(of->hidden.unknown.data2)->load())
            return 0;
        return SDL_RWread(static_cast<SDL_RWops*>(of->hidden.unknown.data1), to, size, count);
    };
    stream->write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t { return 0; };
    stream->close = [](SDL_RWops* of) {
        const int closed = SDL_RWclose(static_cast<SDL_RWops*>(of->hidden.unknown.data1));
        SDL_FreeRW(of);
        return closed;
    };
    return stream;
}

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

SDL_Surface* ImageDecode::DecodeNow(const std::string& path, std::string& error, const std::atomic<bool>* abandon)
{
    SDL_Surface* loaded = nullptr;
    if (!abandon) {
        loaded = IMG_Load(path.c_str());
    } else if (SDL_RWops* stream = AbandonableFile(path, *abandon)) {
        // The type IMG_Load gives: what follows the path's last dot.
        const std::string::size_type dot = path.find_last_of('.');
        const std::string type = dot == std::string::npos ? std::string() : path.substr(dot + 1);
        loaded = IMG_LoadTyped_RW(stream, 1, dot == std::string::npos ? nullptr : type.c_str());
        // Some decoders fill in what a file that ended early lacks and call it an image.
        if (loaded && abandon->load()) {
            SDL_FreeSurface(loaded);
            error = "the decode was abandoned";
            return nullptr;
        }
    } else {
        error = SDL_GetError();
        return nullptr;
    }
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

std::unique_ptr<ImageDecode> ImageDecode::Start(const std::string& path, const std::atomic<bool>* abandon)
{
    std::unique_ptr<ImageDecode> decode(new ImageDecode(path));
#ifdef __EMSCRIPTEN__
    if (IsPlainPng(ReadHead(path)))
        decode->_pageDecode = QuorPageDecodeStart(path.c_str());
    if (decode->_pageDecode)
        return decode;
#endif
    decode->_decoded = DecodeNow(path, decode->_error, abandon);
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
