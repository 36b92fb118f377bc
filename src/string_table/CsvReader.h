#pragma once

#include <cstddef>
#include <fstream>
#include <istream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quor::Framework {

// The encodings the reader decodes; every one of them becomes UTF-8 text. A byte-order mark at the
// start of the data overrides the encoding asked for.
enum class TextEncoding { UTF8, UTF16LE, UTF16BE, UTF32LE, UTF32BE };

// Reads comma-separated text one record per physical line. A quoted field never continues on the next
// line, and a line that begins with "//" is a comment that yields no fields at all.
//
// Grammar of a line: a field that starts with a quote runs until a quote that ends the line or is
// followed by a comma; inside it, two quotes stand for one and any other quote is kept as it is. A
// quote anywhere else is an ordinary character. A line that ends in a comma has no empty last field.
class CsvReader {
public:
    enum class Type { File = 0, Stream = 1, String = 2 };

    struct FileNotFoundError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    struct ArgumentMissingError : std::invalid_argument {
        using std::invalid_argument::invalid_argument;
    };

    // Bytes that are not text in their encoding; each such sequence was read as U+FFFD.
    struct TextProblem {
        long line = 0;
        std::string what;
    };

    // Reads a file. Throws FileNotFoundError when there is none at the path.
    explicit CsvReader(const std::string& filePath, std::optional<TextEncoding> encoding = std::nullopt);
    // Reads the caller's stream from its start; Dispose leaves it closed. Throws ArgumentMissingError
    // for a null stream, std::invalid_argument for one that cannot be repositioned.
    explicit CsvReader(std::istream* stream, std::optional<TextEncoding> encoding = std::nullopt);
    // Reads text held in memory (already UTF-8). Throws ArgumentMissingError when there is none.
    CsvReader(std::optional<TextEncoding> encoding, std::optional<std::string> csvContent);
    ~CsvReader();
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    // Reads the next line. False at the end of the data. True for a comment too, whose Fields is none.
    // Errors of the underlying stream are thrown as std::runtime_error (or what the stream throws).
    bool ReadNextRecord();
    // Reads the next line, decoded to UTF-8 but not split into fields, and counts it like a record:
    // for readers that split lines themselves. False at the end of the data. The line is valid until
    // the next read.
    bool ReadNextLine(std::string_view& line);
    // Closes the source, a caller's stream included; a second call does nothing.
    void Dispose();

    bool TrimColumns() const { return _trimColumns; }
    void SetTrimColumns(bool trim) { _trimColumns = trim; }
    // Kept for the caller; the reader returns a header line like any other record.
    bool HasHeaderRow() const { return _hasHeaderRow; }
    void SetHasHeaderRow(bool has) { _hasHeaderRow = has; }

    // The current record's fields: none before the first read, after the end and after a comment.
    const std::optional<std::vector<std::string>>& Fields() const { return _fields; }
    // Hands the current record's fields over without a copy; Fields is none afterwards.
    std::optional<std::vector<std::string>> TakeFields() { return std::exchange(_fields, std::nullopt); }
    std::optional<int> FieldCount() const
    {
        return _fields ? std::optional<int>(static_cast<int>(_fields->size())) : std::nullopt;
    }
    // Whether a quoted field of the current record had no closing quote and so ran to the end of the
    // line: what a line break inside quotes, written by a spreadsheet, turns into.
    bool UnclosedQuote() const { return _unclosedQuote; }
    // The 1-based physical line of the record read last; 0 before the first.
    long LineNumber() const { return _lineNumber; }
    Type SourceType() const { return _type; }
    // The encoding in use, after byte-order-mark detection.
    TextEncoding Encoding() const { return _encoding; }
    // The first stretch of bytes that was not text (invalid sequences, a sequence cut off by the end
    // of the data, NUL characters), or none; reading goes on past it.
    const std::optional<TextProblem>& FirstTextProblem() const { return _textProblem; }

    // The default where no encoding is given.
    static constexpr TextEncoding DefaultEncoding = TextEncoding::UTF8;

private:
    void Initialise(const std::string& filePath, std::optional<TextEncoding> encoding);
    void Initialise(std::istream* stream, std::optional<TextEncoding> encoding);
    void Initialise(std::optional<TextEncoding> encoding, std::optional<std::string> csvContent);
    void ParseLine(std::string_view line);
    void EmitField();

    // [SECTION] Line reader: decodes _stream into UTF-8 and splits it at LF, CR and CR LF.
    bool ReadLine(std::string_view& line);
    // Reads and decodes the next chunk; false at the end of the stream.
    bool Fill();
    void DetectByteOrderMark();
    void Decode(const unsigned char* bytes, std::size_t size, bool atEnd);
    void AppendCodePoint(char32_t codePoint);
    void Problem(std::string what);

    std::unique_ptr<std::ifstream> _fileStream;
    std::istream* _stream = nullptr;
    std::unique_ptr<std::istringstream> _memoryStream;
    TextEncoding _encoding = DefaultEncoding;
    std::string _columnBuilder;
    Type _type = Type::File;
    bool _trimColumns = false;
    bool _hasHeaderRow = false;
    bool _disposed = false;
    std::optional<std::vector<std::string>> _fields;
    long _lineNumber = 0;
    bool _unclosedQuote = false;
    std::optional<TextProblem> _textProblem;

    // Decoded text not yet handed out, from _textStart on; bytes of a sequence split across chunks.
    std::string _text;
    std::size_t _textStart = 0;
    std::vector<unsigned char> _pendingBytes;
    bool _bomChecked = false;
    bool _streamEnded = false;
};

} // namespace Quor::Framework
