/*
 * Reads comma-separated records from a file, a stream or a string, turning the bytes into UTF-8
 * text as it goes. The constructors all end in the stream version of Initialise, so one path
 * serves the three sources: ReadNextRecord asks for a line, ReadLine looks for its end in _text,
 * Fill reads another chunk when the text runs out, and Decode appends it. _textStart marks where
 * unread text begins, and _pendingBytes holds a character split between chunks. Lines are views
 * into _text that the next Fill may invalidate, so ParseLine copies the fields out.
 */
#include "string_table/CsvReader.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "string_table/UnicodeText.h"

namespace Quor::Framework {

namespace {

// Bytes asked for in one read; a read that returns fewer is taken as the end of the data.
constexpr std::size_t ChunkSize = 64 * 1024;
constexpr char32_t ReplacementCharacter = 0xFFFD;

// Bytes after the first in a UTF-8 sequence have the bits 10 on top: 0xA9 & 0xC0 is 0x80, while
// the letter 0x41 gives 0x40.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

} // namespace

CsvReader::CsvReader(const std::string& filePath, std::optional<TextEncoding> encoding) : _type(Type::File)
{
    _columnBuilder.reserve(100);
    Initialise(filePath, encoding);
}

CsvReader::CsvReader(std::istream* stream, std::optional<TextEncoding> encoding) : _type(Type::Stream)
{
    _columnBuilder.reserve(100);
    Initialise(stream, encoding);
}

CsvReader::CsvReader(std::optional<TextEncoding> encoding, std::optional<std::string> csvContent)
    : _type(Type::String)
{
    _columnBuilder.reserve(100);
    Initialise(encoding, std::move(csvContent));
}

CsvReader::~CsvReader() { Dispose(); }

void CsvReader::Initialise(const std::string& filePath, std::optional<TextEncoding> encoding)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(filePath, error))
        throw FileNotFoundError("The file '" + filePath + "' does not exist.");
    _fileStream = std::make_unique<std::ifstream>(filePath, std::ios::binary);
    if (!*_fileStream)
        throw std::runtime_error("The file '" + filePath + "' cannot be opened for reading.");
    Initialise(_fileStream.get(), encoding);
}

void CsvReader::Initialise(std::istream* stream, std::optional<TextEncoding> encoding)
{
    if (!stream)
        throw ArgumentMissingError("The supplied stream is null.");
    _stream = stream;
    // Old error flags would make the seek fail, so they go first. Reading starts at the beginning
    // wherever the caller had left the stream.
    _stream->clear();
    _stream->seekg(0);
    if (_stream->fail())
        throw std::invalid_argument("The supplied stream cannot be repositioned to its start.");
    _encoding = encoding.value_or(DefaultEncoding);
}

void CsvReader::Initialise(std::optional<TextEncoding> encoding, std::optional<std::string> csvContent)
{
    if (!csvContent)
        throw ArgumentMissingError("The supplied csvContent is null.");
    _memoryStream = std::make_unique<std::istringstream>(std::move(*csvContent), std::ios::binary);
    // The content is UTF-8 text already, so it is read back as UTF-8 whatever encoding was named:
    // decoding its bytes as another encoding would garble every line.
    (void)encoding;
    Initialise(_memoryStream.get(), TextEncoding::UTF8);
}

void CsvReader::Dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    // Closing the line reader closes the stream under it, a caller's included.
    if (_stream) {
        // Only a stream over a file has something to close; for the rest, the bad bit alone makes
        // later reads fail.
        if (auto* file = dynamic_cast<std::filebuf*>(_stream->rdbuf()))
            file->close();
        _stream->setstate(std::ios::badbit);
    }
    _memoryStream.reset();
    _fileStream.reset();
    _stream = nullptr;
    _text.clear();
    _pendingBytes.clear();
}

bool CsvReader::ReadNextRecord()
{
    // Cleared before reading, so the previous record's fields are gone when the data ends. A
    // comment line also returns true but leaves _fields without a value, while a blank line gives
    // a list with no fields.
    _fields.reset();
    _unclosedQuote = false;
    std::string_view line;
    if (!ReadNextLine(line))
        return false;
    ParseLine(line);
    return true;
}

bool CsvReader::ReadNextLine(std::string_view& line)
{
    if (!ReadLine(line))
        return false;
    // Counts only lines actually returned, comment lines included; Problem builds on this number.
    ++_lineNumber;
    return true;
}

// [SECTION] Line grammar

void CsvReader::EmitField()
{
    if (_trimColumns)
        _fields->emplace_back(TrimWhiteSpace(_columnBuilder));
    else
        _fields->push_back(_columnBuilder);
    _columnBuilder.clear();
}

void CsvReader::ParseLine(std::string_view line)
{
    if (line.starts_with("//"))
        return;
    _fields.emplace();
    _columnBuilder.clear();
    const std::size_t n = line.size();
    std::size_t i = 0;
    // Each pass takes one field and the comma after it, so a,,b gives three fields with an empty
    // middle one, while a comma ending the line adds nothing after it.
    while (i < n) {
        // Not in a field: at the start of the line or right after a field ended.
        if (line[i] == ',') {
            EmitField();
            ++i;
            continue;
        }
        if (line[i] != '"') {
            // An unquoted field runs to the next comma; quotes in it are ordinary characters.
            const std::size_t comma = line.find(',', i);
            const std::size_t end = comma == std::string_view::npos ? n : comma;
            _columnBuilder.append(line.substr(i, end - i));
            EmitField();
            i = end == n ? n : end + 1;
            continue;
        }
        // A quoted field.
        ++i;
        bool closed = false;
        while (i < n) {
            const std::size_t quote = line.find('"', i);
            if (quote == std::string_view::npos) {
                _columnBuilder.append(line.substr(i));
                i = n;
                break;
            }
            _columnBuilder.append(line.substr(i, quote - i));
            // A quote closes the field only before a comma or the line's end. In "a""b" the quote
            // at index 2 is followed by another, so one is kept and the scan goes on from 4; the
            // quote at 5 ends the line and the field is a"b.
            if (quote + 1 == n || line[quote + 1] == ',') {
                EmitField();
                closed = true;
                i = quote + 2; // the comma goes with the quote
                break;
            }
            _columnBuilder.push_back('"');
            // Two quotes stand for one; a quote before anything else is kept as it is.
            i = line[quote + 1] == '"' ? quote + 2 : quote + 1;
        }
        if (!closed) {
            // An unclosed quoted field runs to the end of the line.
            _unclosedQuote = true;
            EmitField();
        }
    }
}

// [SECTION] Line reader

void CsvReader::Problem(std::string what)
{
    if (_textProblem)
        return;
    long line = _lineNumber + 1;
    for (std::size_t i = _textStart; i < _text.size(); ++i)
        if (_text[i] == '\n' || (_text[i] == '\r' && (i + 1 == _text.size() || _text[i + 1] != '\n')))
            ++line;
    _textProblem = TextProblem{line, std::move(what)};
}

void CsvReader::AppendCodePoint(char32_t codePoint)
{
    if (codePoint == 0)
        Problem("a NUL character: this is a binary file, or text in an encoding without a byte-order mark");
    AppendUtf8(_text, codePoint);
}

void CsvReader::DetectByteOrderMark()
{
    _bomChecked = true;
    const auto& b = _pendingBytes;
    const std::size_t n = b.size();
    std::size_t skip = 0;
    // The four-byte marks come before the two-byte ones, because FF FE also begins the UTF-32 mark
    // FF FE 00 00. A mark overrides the encoding asked for; without one, that encoding stays.
    if (n >= 4 && b[0] == 0x00 && b[1] == 0x00 && b[2] == 0xFE && b[3] == 0xFF) {
        _encoding = TextEncoding::UTF32BE;
        skip = 4;
    } else if (n >= 4 && b[0] == 0xFF && b[1] == 0xFE && b[2] == 0x00 && b[3] == 0x00) {
        _encoding = TextEncoding::UTF32LE;
        skip = 4;
    } else if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        _encoding = TextEncoding::UTF8;
        skip = 3;
    } else if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
        _encoding = TextEncoding::UTF16BE;
        skip = 2;
    } else if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        _encoding = TextEncoding::UTF16LE;
        skip = 2;
    }
    _pendingBytes.erase(_pendingBytes.begin(), _pendingBytes.begin() + static_cast<std::ptrdiff_t>(skip));
}

bool CsvReader::Fill()
{
    if (_streamEnded || !_stream)
        return false;
    // Drops the text already handed out, which moves what is left to index 0. Earlier views of
    // _text are invalid after this, and callers must hold positions as offsets from _textStart.
    if (_textStart > 0) {
        _text.erase(0, _textStart);
        _textStart = 0;
    }
    std::vector<unsigned char> bytes = std::move(_pendingBytes);
    _pendingBytes.clear();
    // Bytes held back last time go in front of the new chunk, so a split character becomes whole.
    const std::size_t kept = bytes.size();
    bytes.resize(kept + ChunkSize);
    _stream->read(reinterpret_cast<char*>(bytes.data() + kept), static_cast<std::streamsize>(ChunkSize));
    const auto got = static_cast<std::size_t>(std::max<std::streamsize>(_stream->gcount(), 0));
    // Reaching the end sets the fail and end bits only, so the bad bit means a real read error.
    if (_stream->bad())
        throw std::runtime_error("the data could not be read to its end");
    bytes.resize(kept + got);
    const bool atEnd = got < ChunkSize;
    if (atEnd)
        _streamEnded = true;
    if (!_bomChecked) {
        if (bytes.size() < 4 && !atEnd) {
            _pendingBytes = std::move(bytes);
            return true;
        }
        _pendingBytes = std::move(bytes);
        DetectByteOrderMark();
        bytes = std::move(_pendingBytes);
        _pendingBytes.clear();
    }
    Decode(bytes.data(), bytes.size(), atEnd);
    return true;
}

void CsvReader::Decode(const unsigned char* bytes, std::size_t size, bool atEnd)
{
    std::size_t i = 0;
    switch (_encoding) {
    case TextEncoding::UTF8:
        _text.reserve(_text.size() + size);
        while (i < size) {
            // Runs of ASCII go through in one append.
            std::size_t run = i;
            while (run < size && bytes[run] < 0x80 && bytes[run] != 0)
                ++run;
            if (run > i) {
                _text.append(reinterpret_cast<const char*>(bytes + i), run - i);
                i = run;
                continue;
            }
            if (bytes[i] == 0) {
                AppendCodePoint(0);
                ++i;
                continue;
            }
            unsigned char secondMin = 0;
            unsigned char secondMax = 0;
            const int length = Utf8SequenceLength(bytes[i], secondMin, secondMax);
            if (length == 0) {
                Problem("bytes that are not UTF-8 text");
                AppendCodePoint(ReplacementCharacter);
                ++i;
                continue;
            }
            // The longest valid start of the sequence, up to its full length.
            std::size_t valid = 1;
            while (valid < static_cast<std::size_t>(length) && i + valid < size) {
                const unsigned char byte = bytes[i + valid];
                const bool fits = valid == 1 ? byte >= secondMin && byte <= secondMax : IsContinuation(byte);
                if (!fits)
                    break;
                ++valid;
            }
            if (valid == static_cast<std::size_t>(length)) {
                _text.append(reinterpret_cast<const char*>(bytes + i), valid);
                i += valid;
            } else if (i + valid == size && !atEnd) {
                // The chunk ends inside a sequence. If it stops after the C3 of C3 A9, the C3
                // waits here and the next Fill puts A9 behind it.
                _pendingBytes.assign(bytes + i, bytes + size);
                return;
            } else {
                Problem(i + valid == size ? "a UTF-8 sequence cut off by the end of the data (a truncated file?)"
                                          : "bytes that are not UTF-8 text");
                // One mark replaces the valid start and reading goes on at the byte that did not
                // fit: E2 82 41 gives U+FFFD and then the letter A.
                AppendCodePoint(ReplacementCharacter);
                i += valid;
            }
        }
        return;
    case TextEncoding::UTF16LE:
    case TextEncoding::UTF16BE: {
        const bool little = _encoding == TextEncoding::UTF16LE;
        auto unitAt = [&](std::size_t at) -> char16_t {
            return little ? static_cast<char16_t>(bytes[at] | (bytes[at + 1] << 8))
                          : static_cast<char16_t>((bytes[at] << 8) | bytes[at + 1]);
        };
        while (i + 2 <= size) {
            const char16_t unit = unitAt(i);
            if (unit >= 0xD800 && unit <= 0xDBFF) {
                // A high surrogate needs the unit after it. With more data to come it stays
                // undecoded and is carried over below; at the end of the data it is replaced.
                if (i + 4 > size) {
                    if (!atEnd)
                        break;
                    Problem("a UTF-16 surrogate pair cut off by the end of the data (a truncated file?)");
                    AppendCodePoint(ReplacementCharacter);
                    i += 2;
                    continue;
                }
                const char16_t low = unitAt(i + 2);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    // Each half carries 10 bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200,
                    // which is 0x1F600.
                    AppendCodePoint(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00));
                    i += 4;
                    continue;
                }
                Problem("a UTF-16 surrogate without its pair");
                AppendCodePoint(ReplacementCharacter);
                i += 2;
                continue;
            }
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                Problem("a UTF-16 surrogate without its pair");
                AppendCodePoint(ReplacementCharacter);
            } else {
                AppendCodePoint(unit);
            }
            i += 2;
        }
        break;
    }
    case TextEncoding::UTF32LE:
    case TextEncoding::UTF32BE: {
        const bool little = _encoding == TextEncoding::UTF32LE;
        while (i + 4 <= size) {
            char32_t unit = 0;
            // Places each byte by its order: the bytes 00 01 F6 00 read as big-endian make
            // 0x1F600.
            for (int b = 0; b < 4; ++b)
                unit |= static_cast<char32_t>(bytes[i + static_cast<std::size_t>(b)]) << (8 * (little ? b : 3 - b));
            if (unit > 0x10FFFF || (unit >= 0xD800 && unit <= 0xDFFF)) {
                Problem("a UTF-32 unit that is no Unicode character");
                AppendCodePoint(ReplacementCharacter);
            } else {
                AppendCodePoint(unit);
            }
            i += 4;
        }
        break;
    }
    }
    // Reached by the UTF-16 and UTF-32 cases alone, as UTF-8 deals with its own tail and returns.
    // What is left is less than one whole character.
    if (i < size) {
        if (atEnd) {
            Problem("a character cut off by the end of the data (a truncated file?)");
            AppendCodePoint(ReplacementCharacter);
        } else {
            _pendingBytes.assign(bytes + i, bytes + size);
        }
    }
}

bool CsvReader::ReadLine(std::string_view& line)
{
    std::size_t scanned = _textStart;
    while (true) {
        const char* data = _text.data();
        const std::size_t size = _text.size();
        std::size_t at = scanned;
        while (at < size && data[at] != '\n' && data[at] != '\r')
            ++at;
        if (at < size) {
            // Taking the CR at once would turn a CR LF split between chunks into two line ends.
            // After the stream has ended, a last CR counts by itself.
            if (data[at] == '\r' && at + 1 == size && !_streamEnded) {
                // A CR at the end of what is decoded: an LF may follow in the next chunk.
                const std::size_t offset = at - _textStart;
                Fill();
                scanned = _textStart + offset;
                continue;
            }
            const std::size_t start = _textStart;
            const std::size_t next = data[at] == '\r' && at + 1 < size && data[at + 1] == '\n' ? at + 2 : at + 1;
            line = std::string_view(data + start, at - start);
            _textStart = next;
            return true;
        }
        // Fill may shift the text, so the place is kept relative to _textStart and the search
        // resumes with the new part only.
        const std::size_t offset = at - _textStart;
        if (!Fill()) {
            // A last line without a break is still returned; text that ends in a break gives no
            // extra empty line.
            if (_textStart < _text.size()) {
                line = std::string_view(_text.data() + _textStart, _text.size() - _textStart);
                _textStart = _text.size();
                return true;
            }
            return false;
        }
        scanned = _textStart + offset;
    }
}

} // namespace Quor::Framework
