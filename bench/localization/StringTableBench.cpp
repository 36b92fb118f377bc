/*
 * Times the string table at several depths: splitting records, loading from memory, loading from a
 * file, looking up texts and running the whole command-line process. One generated table feeds
 * them all; it is built in memory on first use and written to a temporary file when a benchmark
 * first needs one. The benchmarks fetch it before their timed loops, so generating it is not
 * measured. The manager's loaded table is static state, which is why the lookups load it first.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "string_table/CsvReader.h"
#include "localization/LocalizationManager.h"

namespace {

using Quor::Framework::CsvReader;
using Quor::Framework::LocalizationManager;

// 50,000 keys in 8 languages make 400,000 texts.
constexpr int Keys = 50'000;
constexpr int Languages = 8;

// A table the size of a long game: every text is quoted, with commas, doubled quotes and line breaks,
// and every third line has a speaker and a pause.
std::string LargeTable()
{
    // The header has 11 columns: three fixed ones, then Language0 to Language7.
    std::string text = "Key,Character,Delay";
    for (int language = 0; language < Languages; ++language)
        text += ",Language" + std::to_string(language);
    text += '\n';
    for (int key = 0; key < Keys; ++key) {
        // Key 49999 becomes chapter49_line_49999. The process benchmark and LookUpText spell out
        // the same pattern, so a change here must be made there too.
        text += "chapter" + std::to_string(key / 1000) + "_line_" + std::to_string(key);
        // Both forms fill exactly two columns, so the texts stay under their language headers.
        text += key % 3 == 0 ? ",Narrator,1.25" : ",,";
        // The break inside a text is written as a backslash and an n, two characters, so a record
        // stays on one physical line.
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

// The table written to a file once, for the loads that read one.
const std::string& TableFile()
{
    static const std::string path = [] {
        const auto file = std::filesystem::temp_directory_path() / "quor-bench-Localization.csv";
        // The stream is a temporary that closes at the end of this statement, so the file is
        // completely written before its path is handed out. Binary mode keeps its bytes equal to
        // Table().
        std::ofstream(file, std::ios::binary) << Table();
        return file.string();
    }();
    return path;
}

void LoadLargeTable(benchmark::State& state)
{
    engine::Log::SetConsoleEnabled(false);
    const std::string& table = Table();
    for (auto _ : state) {
        // A load consumes its stream, so each iteration needs a new one; copying the table into it
        // is part of the measured time.
        std::istringstream stream(table, std::ios::binary);
        benchmark::DoNotOptimize(LocalizationManager::LoadLocalizationFile(&stream));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(table.size()));
    // The library multiplies this value by the iterations and divides by the time: 50 MB loaded in
    // 0.1 s would show as 500.
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(table.size()) / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(LoadLargeTable)->Unit(benchmark::kMillisecond);

// The load from a file, as the game's start-up and `quor-strings show` do it.
void LoadLargeTableFile(benchmark::State& state)
{
    engine::Log::SetConsoleEnabled(false);
    const std::string& path = TableFile();
    for (auto _ : state) {
        LocalizationManager::TableReport report;
        benchmark::DoNotOptimize(LocalizationManager::LoadTableFile(path, report));
    }
    // The file holds the same bytes as the table in memory, so that size serves here.
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(Table().size()) / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(LoadLargeTableFile)->Unit(benchmark::kMillisecond);

// Wall-clock time of a shell command, its shell's start included; -1, which no duration can be,
// stands for a nonzero exit status.
double SecondsToRun(const std::string& command)
{
    const auto start = std::chrono::steady_clock::now();
    if (std::system((command + " > /dev/null").c_str()) != 0)
        return -1.0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Sorts its own copy and takes the middle: the third smallest of five. The list must not be empty.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The whole process against its peer, Python's csv module building the same dictionary: the medians
// of five interleaved runs of each, in milliseconds. The iteration's time is quor-strings'.
void WholeProcessAgainstPython(benchmark::State& state)
{
    const std::string& path = TableFile();
    const std::string quor = std::string(QUOR_STRINGS) + " show " + path + " chapter49_line_49999";
    const std::string python = "python3 " + std::string(PYTHON_PEER) + " " + path;
    for (auto _ : state) {
        std::vector<double> quorRuns, pythonRuns;
        // Taking turns spreads a slow spell of the machine over both programs.
        for (int run = 0; run < 5; ++run) {
            quorRuns.push_back(SecondsToRun(quor));
            pythonRuns.push_back(SecondsToRun(python));
        }
        const double quorMedian = Median(quorRuns);
        const double pythonMedian = Median(pythonRuns);
        if (quorMedian < 0 || pythonMedian < 0) {
            state.SkipWithError("a run failed");
            return;
        }
        state.SetIterationTime(quorMedian);
        state.counters["quor-strings ms"] = quorMedian * 1e3;
        state.counters["python csv ms"] = pythonMedian * 1e3;
        state.counters["times faster"] = pythonMedian / quorMedian;
    }
}
// One iteration already holds ten process runs. Manual time makes the benchmark report the value
// given to SetIterationTime, leaving the Python runs out of it.
BENCHMARK(WholeProcessAgainstPython)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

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
        // Keeps the count in use, so the compiler cannot drop the work that produced it.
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
    // Builds the 1,000 keys beforehand, so the loop times lookups and not string building. They
    // take every 50th line, from chapter0_line_0 to chapter49_line_49950, and so exist in the
    // table.
    for (int i = 0; i < 1000; ++i)
        keys.push_back(prefix + std::to_string(i * 50 / 1000) + "_line_" + std::to_string(i * 50));
    for (auto _ : state) {
        benchmark::DoNotOptimize(LocalizationManager::FindLocalizedText(keys[static_cast<std::size_t>(key)], 3));
        // Wraps from 999 to 0, as the iterations outnumber the keys.
        key = (key + 1) % 1000;
    }
}
BENCHMARK(LookUpText);

} // namespace
