/*
 * Gets the sample rate and channel count of WAV and Ogg Vorbis files from their headers, without
 * decoding any sound. Read picks the parser by the file's leading bytes, not its extension, and
 * turns down a header whose rate or channel count is not positive. Prevailing walks a folder tree,
 * puts its .wav and .ogg files through Read and merges the results into one header.
 */
#include "engine/audio/ClipHeader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <cctype>

namespace engine {
namespace {

std::uint32_t Little32(const unsigned char* at)
{
    // The low byte comes first: hex 44 AC 00 00 gives 68 + 172 * 256 = 44100. The last byte is
    // cast before its shift because a value of 128 or more would not fit a signed int.
    return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

std::uint16_t Little16(const unsigned char* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }

// The chunks of a RIFF file up to its "fmt " chunk.
std::optional<ClipHeader> ReadWave(std::ifstream& file)
{
    unsigned char chunk[8];
    while (file.read(reinterpret_cast<char*>(chunk), sizeof chunk)) {
        const std::uint32_t size = Little32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char format[8];
            if (size < sizeof format || !file.read(reinterpret_cast<char*>(format), sizeof format))
                return std::nullopt;
            return ClipHeader{static_cast<int>(Little32(format + 4)), Little16(format + 2)};
        }
        file.seekg(size + (size & 1), std::ios::cur); // chunks are padded to an even size
    }
    return std::nullopt;
}

// The identification header opens the first page: 27 bytes of page header, the segment table, then
// "\x01vorbis", the version, the channels and the rate.
std::optional<ClipHeader> ReadVorbis(const unsigned char* page, std::size_t size)
{
    if (size < 27)
        return std::nullopt;
    // With one segment the packet starts at 28, so the channel count is at 39 and the rate at 40.
    // Even with 255 segments the bytes needed end at 298, within the 300 that Read loads.
    const std::size_t packet = 27 + page[26];
    if (size < packet + 16 || std::memcmp(page + packet, "\x01vorbis", 7) != 0)
        return std::nullopt;
    return ClipHeader{static_cast<int>(Little32(page + packet + 12)), page[packet + 11]};
}

} // namespace

std::optional<ClipHeader> ClipHeader::Read(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    unsigned char start[300];
    file.read(reinterpret_cast<char*>(start), sizeof start);
    const auto size = static_cast<std::size_t>(file.gcount());
    std::optional<ClipHeader> header;
    if (size >= 12 && std::memcmp(start, "RIFF", 4) == 0 && std::memcmp(start + 8, "WAVE", 4) == 0) {
        // A file shorter than the 300 bytes asked for leaves the stream failed, and the seek would
        // then do nothing.
        file.clear();
        file.seekg(12);
        header = ReadWave(file);
    } else if (size >= 4 && std::memcmp(start, "OggS", 4) == 0) {
        header = ReadVorbis(start, size);
    }
    if (header && (header->frequency <= 0 || header->channels <= 0))
        return std::nullopt;
    return header;
}

std::optional<ClipHeader> ClipHeader::Prevailing(const std::string& folder)
{
    std::map<int, std::uintmax_t> bytesByRate;
    int channels = 0;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (!it->is_regular_file(error))
            continue;
        std::string extension = it->path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (extension != ".wav" && extension != ".ogg")
            continue;
        if (const auto header = Read(it->path().string())) {
            bytesByRate[header->frequency] += it->file_size(error);
            channels = std::max(channels, header->channels);
        }
    }
    if (bytesByRate.empty())
        return std::nullopt;
    // Bytes decide, not the number of files: one 5 MB file at 48000 outweighs three 1 MB files at
    // 44100. On a tie the lower rate wins, as the map is sorted by rate and max_element keeps the
    // first.
    const auto most = std::max_element(bytesByRate.begin(), bytesByRate.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return ClipHeader{most->first, channels};
}

} // namespace engine
