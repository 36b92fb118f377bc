#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "engine/Log.h"
#include "localization/CsvReader.h"
#include "localization/LocalizationManager.h"

namespace {

using Quor::Framework::CsvReader;
using Quor::Framework::LocalizationManager;

constexpr int Keys = 50'000;
constexpr int Languages = 8;

// A table the size of a long game: every text is quoted, with commas, doubled quotes and line breaks,
// and every third line has a speaker and a pause.
std::string LargeTable()
{
    std::string text = "Key,Character,Delay";
    for (int language = 0; language < Languages; ++language)
        text += ",Language" + std::to_string(language);
    text += '\n';
    for (int key = 0; key < Keys; ++key) {
        text += "chapter" + std::to_string(key / 1000) + "_line_" + std::to_string(key);
        text += key % 3 == 0 ? ",Narrator,1.25" : ",,";
        for (int language = 0; language < Languages; ++language)
            text += ",\"Line " + std::to_string(key) + ", in language " + std::to_string(language) +
                    ": \"\"Where is the key, the old one?\"\"\\nShe looks under the rug.\"";
        text += '\n';
    }
    return text;
}

const std::string& Table()
{
    static const std::string table = LargeTable();
    return table;
}

void LoadLargeTable(benchmark::State& state)
{
    engine::Log::SetConsoleEnabled(false);
    const std::string& table = Table();
    for (auto _ : state) {
        std::istringstream stream(table, std::ios::binary);
        benchmark::DoNotOptimize(LocalizationManager::LoadLocalizationFile(&stream));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(table.size()));
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(table.size()) / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(LoadLargeTable)->Unit(benchmark::kMillisecond);

// The reader alone: decoding and splitting, without building the maps.
void ReadLargeTableRecords(benchmark::State& state)
{
    const std::string& table = Table();
    for (auto _ : state) {
        std::istringstream stream(table, std::ios::binary);
        CsvReader reader(&stream);
        std::size_t fields = 0;
        while (reader.ReadNextRecord())
            fields += reader.Fields() ? reader.Fields()->size() : 0;
        benchmark::DoNotOptimize(fields);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(table.size()));
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(table.size()) / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(ReadLargeTableRecords)->Unit(benchmark::kMillisecond);

void LookUpText(benchmark::State& state)
{
    engine::Log::SetConsoleEnabled(false);
    std::istringstream stream(Table(), std::ios::binary);
    LocalizationManager::LoadLocalizationFile(&stream);
    int key = 0;
    const std::string prefix = "chapter";
    std::vector<std::string> keys;
    for (int i = 0; i < 1000; ++i)
        keys.push_back(prefix + std::to_string(i * 50 / 1000) + "_line_" + std::to_string(i * 50));
    for (auto _ : state) {
        benchmark::DoNotOptimize(LocalizationManager::FindLocalizedText(keys[static_cast<std::size_t>(key)], 3));
        key = (key + 1) % 1000;
    }
}
BENCHMARK(LookUpText);

} // namespace
