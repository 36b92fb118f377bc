#include "string_table/TableParser.h"

#include <algorithm>
#include <cstring>
#include <thread>

#include "string_table/UnicodeText.h"

namespace Quor::Framework {

namespace {

// Below this a table is read on the calling thread alone: starting threads would cost more.
constexpr std::size_t BytesPerThread = 2 << 20;
constexpr unsigned MaxThreads = 8;

// An empty field has no data pointer, and memchr and memcpy take none, even for no bytes.
const char* Find(const char* from, const char* end, char wanted)
{
    return from == end ? nullptr
                       : static_cast<const char*>(std::memchr(from, wanted, static_cast<std::size_t>(end - from)));
}

char* Copy(char* out, const char* from, const char* end)
{
    if (from == end)
        return out;
    std::memcpy(out, from, static_cast<std::size_t>(end - from));
    return out + (end - from);
}

// The line from `at`, and where the next one starts: a line ends at LF, CR or CR LF. Text without
// any CR is split at LF alone, without looking for one in each line.
std::string_view NextLine(const char*& at, const char* end, bool carriageReturns)
{
    const char* lineFeed = Find(at, end, '\n');
    const char* stop = lineFeed ? lineFeed : end;
    const char* start = at;
    if (const char* carriageReturn = carriageReturns ? Find(start, stop, '\r') : nullptr) {
        at = carriageReturn + 1 == lineFeed ? lineFeed + 1 : carriageReturn + 1;
        return {start, static_cast<std::size_t>(carriageReturn - start)};
    }
    at = lineFeed ? lineFeed + 1 : end;
    return {start, static_cast<std::size_t>(stop - start)};
}

// A field of a line as written: what lies inside its quotes, if it has them.
struct RawField {
    std::string_view text;
    bool doubledQuotes = false;
};

// Splits a line into fields by the reader's grammar; true when a quoted field had no closing quote.
bool SplitLine(std::string_view line, std::vector<RawField>& fields)
{
    fields.clear();
    bool unclosed = false;
    const char* data = line.data();
    const char* end = data + line.size();
    const char* at = data;
    while (at < end) {
        if (*at == ',') {
            fields.push_back({});
            ++at;
            continue;
        }
        if (*at != '"') {
            // An unquoted field runs to the next comma; quotes in it are ordinary characters.
            const char* comma = Find(at, end, ',');
            const char* stop = comma ? comma : end;
            fields.push_back({{at, static_cast<std::size_t>(stop - at)}});
            at = comma ? comma + 1 : end;
            continue;
        }
        const char* start = ++at;
        bool doubled = false;
        bool closed = false;
        while (const char* quote = Find(at, end, '"')) {
            if (quote + 1 == end || quote[1] == ',') {
                fields.push_back({{start, static_cast<std::size_t>(quote - start)}, doubled});
                at = quote + 1 == end ? end : quote + 2; // the comma goes with the quote
                closed = true;
                break;
            }
            // Two quotes stand for one; a quote before anything else is kept as it is.
            if (quote[1] == '"') {
                doubled = true;
                at = quote + 2;
            } else {
                at = quote + 1;
            }
        }
        if (!closed) {
            fields.push_back({{start, static_cast<std::size_t>(end - start)}, doubled});
            unclosed = true;
            at = end;
        }
    }
    return unclosed;
}

// Writes the field's value at `out` and returns its end: a doubled quote as one, and, for a text,
// each \n as a line break. The value is never longer than the field as written. Runs between the
// characters that need decoding are copied whole.
char* WriteValue(char* out, const RawField& field, bool lineBreaks)
{
    const char* at = field.text.data();
    const char* end = at + field.text.size();
    const char* quote = field.doubledQuotes ? Find(at, end, '"') : nullptr;
    const char* backslash = lineBreaks ? Find(at, end, '\\') : nullptr;
    while (quote || backslash) {
        const char* special = !quote ? backslash : !backslash ? quote : std::min(quote, backslash);
        out = Copy(out, at, special);
        if (special == quote) {
            *out++ = '"';
            at = special + 1 < end && special[1] == '"' ? special + 2 : special + 1;
            quote = Find(at, end, '"');
        } else if (special + 1 < end && special[1] == 'n') {
            *out++ = '\n';
            at = special + 2;
            backslash = Find(at, end, '\\');
        } else {
            *out++ = '\\';
            at = special + 1;
            backslash = Find(at, end, '\\');
        }
    }
    return Copy(out, at, end);
}

// Decodes a field into the part's block, which has room for the whole stretch as written.
TableParser::Span Append(TableParser::Part& part, const RawField& field, bool lineBreaks)
{
    char* start = part.block.Data() + part.used;
    const char* stop = WriteValue(start, field, lineBreaks);
    const auto length = static_cast<std::uint32_t>(stop - start);
    const TableParser::Span span{static_cast<std::uint32_t>(part.used), length};
    part.used += length;
    return span;
}

void ReadPart(std::string_view text, std::size_t languages, bool checkUtf8, TableParser::Part& part)
{
    if (checkUtf8 && !IsCleanUtf8(text)) {
        part.clean = false;
        return;
    }
    part.block = TextBlock(text.size());
    // Room for a record per line ended by LF: the vectors need not grow (lines ended by CR alone
    // make them grow as usual).
    std::size_t lines = 0;
    for (const char* at = text.data(); (at = Find(at, text.data() + text.size(), '\n')); ++at)
        ++lines;
    part.texts.reserve((lines + 1) * languages);
    part.records.reserve(lines + 1);
    std::vector<RawField> fields;
    const char* at = text.data();
    const char* end = at + text.size();
    const bool carriageReturns = Find(at, end, '\r') != nullptr;
    long line = 0;
    while (at < end) {
        const std::string_view physical = NextLine(at, end, carriageReturns);
        ++line;
        if (physical.empty() || physical.starts_with("//"))
            continue;
        TableParser::Record record;
        record.line = line;
        record.unclosedQuote = SplitLine(physical, fields);
        record.fieldCount = static_cast<std::uint32_t>(fields.size());
        record.key = Append(part, fields[0], false);
        if (fields.size() > 1)
            record.character = Append(part, fields[1], false);
        if (fields.size() > 2)
            record.delay = Append(part, fields[2], false);
        record.firstText = part.texts.size();
        for (std::size_t language = 0; language < languages; ++language) {
            if (language + 3 >= fields.size()) {
                part.texts.emplace_back();
                continue;
            }
            const TableParser::Span span = Append(part, fields[language + 3], true);
            // An empty text is a text all the same: it points somewhere.
            part.texts.push_back({span.length ? part.block.Data() + span.offset : "", span.length});
        }
        part.records.push_back(record);
    }
    part.lines = line;
    for (TableParser::Record& record : part.records)
        record.keyHash = StringTable::Hash(part.View(record.key));
}

} // namespace

bool TableParser::ReadHeader(std::string_view text, std::vector<std::string>& fields, long& line,
                             std::size_t& bodyStart)
{
    std::vector<RawField> raw;
    const char* at = text.data();
    const char* end = at + text.size();
    line = 0;
    while (at < end) {
        const std::string_view physical = NextLine(at, end, true);
        ++line;
        if (physical.empty() || physical.starts_with("//"))
            continue;
        SplitLine(physical, raw);
        fields.clear();
        for (const RawField& field : raw) {
            std::string value(field.text.size(), '\0');
            value.resize(static_cast<std::size_t>(WriteValue(value.data(), field, false) - value.data()));
            fields.push_back(std::move(value));
        }
        bodyStart = static_cast<std::size_t>(at - text.data());
        return true;
    }
    return false;
}

std::vector<TableParser::Part> TableParser::ReadBody(std::string_view text, std::size_t bodyStart,
                                                     std::size_t languages, bool checkUtf8)
{
    const std::string_view body = text.substr(bodyStart);
    const unsigned cores = std::max(1u, std::min(std::thread::hardware_concurrency(), MaxThreads));
    const std::size_t count = std::clamp<std::size_t>(body.size() / BytesPerThread, 1, cores);
    // Parts end just after a line feed, so each holds whole lines; a CR LF is never cut in two.
    std::vector<std::string_view> stretches;
    std::size_t start = 0;
    for (std::size_t i = 1; i <= count && start < body.size(); ++i) {
        std::size_t stop = body.size();
        if (i < count) {
            const std::size_t lineFeed = body.find('\n', std::max(start, body.size() * i / count));
            stop = lineFeed == std::string_view::npos ? body.size() : lineFeed + 1;
        }
        stretches.push_back(body.substr(start, stop - start));
        start = stop;
    }
    std::vector<Part> parts(stretches.size());
    std::vector<std::thread> threads;
    for (std::size_t i = 1; i < stretches.size(); ++i)
        threads.emplace_back([&, i] { ReadPart(stretches[i], languages, checkUtf8, parts[i]); });
    if (!stretches.empty())
        ReadPart(stretches[0], languages, checkUtf8, parts[0]);
    for (std::thread& thread : threads)
        thread.join();
    return parts;
}

} // namespace Quor::Framework
