// The CSV reader over any bytes, with each combination of its options and encodings.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "string_table/CsvReader.h"

using Quor::Framework::CsvReader;
using Quor::Framework::TextEncoding;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the options, the rest is the file.
    const std::uint8_t options = data[0];
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    std::istringstream stream(bytes, std::ios::binary);
    const TextEncoding encodings[] = {TextEncoding::UTF8, TextEncoding::UTF16LE, TextEncoding::UTF16BE,
                                      TextEncoding::UTF32LE, TextEncoding::UTF32BE};
    CsvReader reader(&stream, encodings[(options >> 2) % 5]);
    reader.SetTrimColumns(options & 1);
    reader.SetHasHeaderRow(options & 2);
    std::size_t fields = 0;
    while (reader.ReadNextRecord())
        if (reader.Fields())
            fields += reader.Fields()->size();
    (void)reader.FirstTextProblem();
    (void)reader.LineNumber();
    return fields == static_cast<std::size_t>(-1);
}
