#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "string_table/StringTable.h"
#include "string_table/TextBlock.h"

namespace Quor::Framework {

// Splits the text of a string table into records in bulk: the lines of the CSV reader's grammar
// (docs/localization.md), found with memchr, each field decoded only where it holds a doubled quote
// or, in a text, a \n. A large table is split at line starts and its parts parsed on several
// threads; what comes out does not depend on how it was split.
class TableParser {
public:
    // Bytes of a part's block.
    struct Span {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    struct Record {
        // Counted from the part's first line, 1 for it.
        long line = 0;
        std::uint32_t fieldCount = 0;
        bool unclosedQuote = false;
        Span key;
        std::size_t keyHash = 0;
        Span character;
        Span delay;
        // Where the record's texts start in the part's: one per language, from fields 3 on, with
        // each \n turned into a line break.
        std::size_t firstText = 0;
    };
    // The records of a stretch of whole lines, their fields decoded into one block.
    struct Part {
        TextBlock block;
        std::size_t used = 0;
        std::vector<Record> records;
        std::vector<StringTable::Text> texts;
        long lines = 0;
        // False when the stretch is not clean UTF-8: it is then not parsed.
        bool clean = true;

        std::string_view View(Span span) const { return {block.Data() + span.offset, span.length}; }
    };

    // The first line with a field, split; false when there is none. `line` is its 1-based line and
    // `bodyStart` where the line after it starts.
    static bool ReadHeader(std::string_view text, std::vector<std::string>& fields, long& line,
                           std::size_t& bodyStart);
    // Parses `text` from `bodyStart` on, keeping `languages` texts of each record: none for a missing
    // field, and none of the fields after them. With `checkUtf8`, a part that is not clean UTF-8 is
    // left unparsed and marked so.
    static std::vector<Part> ReadBody(std::string_view text, std::size_t bodyStart, std::size_t languages,
                                      bool checkUtf8);
};

} // namespace Quor::Framework
