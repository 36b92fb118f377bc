/*
 * Reads a string table for three commands and answers with text on `out` and an exit code.
 * RunQuorStrings has Parse check the command line, then runs one command. Records prints what
 * CsvReader yields, with no table built; Show builds the table through TableReader and prints one
 * key as JSON; Lint reads the same way but passes a Findings listener, which turns the reader's
 * events into lines. With --data, Lint first gathers the sound groups of the scene files, so that
 * Findings can look for voices as the records go by.
 */
#include "QuorStrings.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "string_table/CsvReader.h"
#include "string_table/MappedFile.h"
#include "string_table/TableReader.h"
#include "string_table/VoiceGroups.h"

namespace Quor::Tools {

namespace {

using Json = nlohmann::json;
using Framework::ChooseVoiceGroup;
using Framework::CsvReader;
using Framework::MappedFile;
using Framework::Speaker;
using Framework::TableReader;
using Framework::VoiceChoice;
using Framework::VoiceGroupName;

constexpr const char* Usage = "usage: quor-strings records FILE [--trim]\n"
                              "       quor-strings show FILE KEY [--lang N]\n"
                              "       quor-strings lint FILE [--data DIR]\n";

// The component that holds a sound group's clips; no type derives from it, so the name alone tells one.
constexpr std::string_view SoundGroupType = "SoundGroup";

// No indent, so a value takes one line; bytes that are not valid UTF-8 become the replacement
// character, where the default handler would throw.
std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The float as the shortest decimal that reads back as it, so 0.1 prints as 0.1 and not as the double
// nearest to the float.
double AsWritten(float value)
{
    // The shortest form of a float fits well within 32 characters, so the result of to_chars needs
    // no error check.
    char text[32];
    // The float overload writes 0.1f as "0.1", which reads back as the double nearest 0.1.
    // Widening the float directly would print 0.10000000149011612.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    double result = 0.0;
    std::from_chars(text, end, result);
    return result;
}

// An option that was not given stays nullopt, which differs from one given an empty value: `--data
// ""` still asks for the voice check.
struct CommandLine {
    std::string command;
    std::vector<std::string> positional;
    bool trim = false;
    std::optional<std::string> lang;
    std::optional<std::string> data;
};

// False, with `error` set, for an option that is unknown, lacks its value, or does not fit the command.
bool Parse(const std::vector<std::string>& arguments, CommandLine& line, std::string& error)
{
    if (arguments.empty()) {
        error = "a command is needed";
        return false;
    }
    line.command = arguments[0];
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Takes the next argument whatever it looks like and moves `i` past it, so the loop does
        // not see it again: in `--lang --trim` the language is "--trim". A repeated option keeps
        // its last value.
        auto value = [&](std::optional<std::string>& into) {
            if (i + 1 >= arguments.size()) {
                error = argument + " needs a value";
                return false;
            }
            into = arguments[++i];
            return true;
        };
        // Each option is tied to its command, so `lint --trim` falls through to the unknown option
        // error.
        if (argument == "--trim" && line.command == "records") {
            line.trim = true;
        } else if (argument == "--lang" && line.command == "show") {
            if (!value(line.lang))
                return false;
        } else if (argument == "--data" && line.command == "lint") {
            if (!value(line.data))
                return false;
        } else if (argument.starts_with("--")) {
            error = "unknown option " + argument + " for " + line.command;
            return false;
        } else {
            line.positional.push_back(argument);
        }
    }
    // An unknown command also gets 1 here, but it is reported before the count is compared.
    const std::size_t wanted = line.command == "show" ? 2 : 1;
    if (line.command != "records" && line.command != "show" && line.command != "lint") {
        error = "unknown command " + line.command;
        return false;
    }
    if (line.positional.size() != wanted) {
        error = line.command + " takes " + (wanted == 2 ? "FILE and KEY" : "one FILE");
        return false;
    }
    return true;
}

// Opens FILE for reading; nullopt, with `error` set, when it cannot be.
std::unique_ptr<std::ifstream> Open(const std::string& path, std::string& error)
{
    // With an error code the queries do not throw; a path that cannot be examined is reported as
    // no such file.
    std::error_code code;
    if (!std::filesystem::exists(path, code)) {
        error = path + ": no such file";
        return nullptr;
    }
    // On some systems a stream opens a directory without complaint and fails only when read, so
    // this is ruled out first.
    if (!std::filesystem::is_regular_file(path, code)) {
        error = path + ": not a file";
        return nullptr;
    }
    auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*file) {
        error = path + ": cannot be opened for reading";
        return nullptr;
    }
    return file;
}

// Gives, for example, "a.csv:3: WHAT; the file is not UTF-8 text", with the reader's own
// description in the middle.
std::string TextProblem(const std::string& path, const CsvReader::TextProblem& problem,
                        Framework::TextEncoding encoding)
{
    return path + ":" + std::to_string(problem.line) + ": " + problem.what + "; the file is not " +
           (encoding == Framework::TextEncoding::UTF8 ? "UTF-8 text" : "text in its encoding");
}

int Records(const CommandLine& line, std::ostream& out, std::ostream& err)
{
    const std::string& path = line.positional[0];
    std::string error;
    auto file = Open(path, error);
    if (!file) {
        err << "quor-strings: " << error << '\n';
        return ExitUnusable;
    }
    CsvReader reader(file.get());
    reader.SetTrimColumns(line.trim);
    // Output is held back until the whole file has been read, since a text problem may turn up
    // late; a file refused for one then leaves nothing on `out`.
    std::string printed;
    while (reader.ReadNextRecord()) {
        // A record without fields still prints a line, so output lines and records correspond one
        // to one.
        printed += reader.Fields() ? Dump(Json(*reader.Fields())) : "null";
        printed += '\n';
    }
    if (reader.FirstTextProblem()) {
        err << "quor-strings: " << TextProblem(path, *reader.FirstTextProblem(), reader.Encoding()) << '\n';
        return ExitUnusable;
    }
    out << printed;
    return ExitClean;
}

// What lint reports about each record, and what show needs to know the file is usable.
class Findings : public TableReader::Listener {
public:
    // The set is borrowed and must outlive this object. Null means that no data folder was given
    // and voices are not checked; an empty set means that there is no voice to find.
    Findings(std::string path, const std::set<std::string>* soundGroups, std::string dataFolder)
        : _path(std::move(path)), _soundGroups(soundGroups), _dataFolder(std::move(dataFolder))
    {
    }

    // The names are kept because OnRecord and CheckVoices index them by language, so the header
    // has to arrive before any record.
    void OnHeader(long, const std::vector<std::string>& languageNames) override { _languages = languageNames; }

    void OnRecord(long line, const std::string& key, const std::vector<std::optional<std::string>>& texts,
                  const TableReader::LangData* data) override
    {
        // A text that is absent and one that is empty count alike. Texts pair with languages by
        // position, so a record must not bring more texts than the header has names.
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (!texts[i] || texts[i]->empty())
                Add(line, key + " has no " + _languages[i] + " text");
        if (!data)
            return;
        // This does not end the checks by itself; the range test below decides whether voices are
        // looked for.
        if (data->speaker == Speaker::None)
            Add(line, key + ": the character '" + data->characterName + "' is no Speaker (" + KnownSpeakers() + ")");
        // Voices are looked for only when the speaker's number is 1 to 9, both included. NameOf is
        // dereferenced unchecked, so each speaker in that range must have a name.
        const int speaker = static_cast<int>(data->speaker);
        if (_soundGroups && speaker >= 1 && speaker <= 9)
            CheckVoices(line, key, std::string(*Framework::NameOf(data->speaker)));
    }

    void OnUnclosedQuote(long line) override
    {
        Add(line, "a quoted text has no closing quote, so it runs to the end of the line (a line break inside "
                  "quotes? write \\n instead)");
    }

    void OnDuplicateKey(long line, const std::string& key, long firstLine) override
    {
        Add(line, key + " is already on line " + std::to_string(firstLine) + "; this line is ignored");
    }

    void OnDroppedRecord(long line, const std::string& key, const std::string& reason) override
    {
        Add(line, key + ": " + reason + "; the line is left out");
    }

    const std::vector<std::string>& Lines() const { return _lines; }

private:
    void Add(long line, const std::string& text) { _lines.push_back(_path + ":" + std::to_string(line) + ": " + text); }

    // Every language needs a voice of its own, or the game speaks the line in the first language's.
    void CheckVoices(long line, const std::string& key, const std::string& speaker)
    {
        const auto exists = [this](const std::string& group) { return _soundGroups->contains(group); };
        const std::string spoken = key + " is spoken by " + speaker + " but " + _dataFolder + " has no ";
        for (std::size_t language = 0; language < _languages.size(); ++language) {
            // The choice depends on `exists`, so it reflects the groups gathered from the data
            // folder.
            const VoiceChoice choice = ChooseVoiceGroup(key, static_cast<int>(language), _languages, exists);
            // Not even the group chosen as a last resort is there. One finding covers the key, and
            // the return keeps it from being repeated for each remaining language.
            if (!exists(choice.group)) {
                Add(line, spoken + "sound group named " + key);
                return;
            }
            // The line would be heard, but in another language's voice. The loop goes on, so with
            // three languages and only the first voiced, the other two each get a finding.
            if (choice.fallback)
                Add(line, spoken + _languages[language] + " voice for it (a sound group named " +
                              VoiceGroupName(key, _languages[language]) + ")");
        }
    }

    // Joins the names with ", " for the message about an unknown character. None is left out
    // because it marks a name that was not recognised.
    static std::string KnownSpeakers()
    {
        std::string names;
        for (const auto& [name, value] : Framework::SpeakerNames)
            if (value != Speaker::None)
                names += (names.empty() ? "" : ", ") + std::string(name);
        return names;
    }

    std::string _path;
    const std::set<std::string>* _soundGroups;
    std::string _dataFolder;
    std::vector<std::string> _languages;
    std::vector<std::string> _lines;
};

// Whether a read of FILE found a usable table; false, with the reason in `error`, when it did not.
bool Usable(const std::string& path, bool read, const TableReader::Report& report, std::string& error)
{
    // Bytes that are not text explain a broken header better than the header does.
    if (report.textProblem) {
        error = TextProblem(path, *report.textProblem, report.encoding);
        return false;
    }
    // Copied on success too, so callers look at `error` only when the result is false.
    error = report.error;
    return read;
}

// Reads FILE as a string table through `findings`; false, with the reason in `error`, when the file
// cannot be used as one.
bool CheckFile(const std::string& path, Findings& findings, std::string& error)
{
    // The stream is dropped at once; Open is called for its plain messages about a path that is
    // missing, not a file or not readable.
    if (!Open(path, error))
        return false;
    const MappedFile file(path);
    // The table is needed only to make the read happen: what lint wants arrives through `findings`
    // while the read runs.
    TableReader::Table table;
    TableReader::Report report;
    const bool read = TableReader::Read(file.Bytes(), path, table, &findings, nullptr, report);
    return Usable(path, read, report, error);
}

// The table `show` read last. It outlives the command, so that main can end the process without
// taking a large table apart page by page, which the system does at once.
TableReader::Table& ShownTable()
{
    static TableReader::Table table;
    return table;
}

int Show(const CommandLine& line, std::ostream& out, std::ostream& err)
{
    const std::string& path = line.positional[0];
    const std::string& key = line.positional[1];
    std::optional<int> language;
    if (line.lang) {
        int number = 0;
        const char* end = line.lang->data() + line.lang->size();
        // The whole value must be a number: "1x" stops short of the end, an empty value holds no
        // number, and one too large for an int is out of range. All three are refused.
        if (auto [ptr, ec] = std::from_chars(line.lang->data(), end, number); ec != std::errc() || ptr != end) {
            err << "quor-strings: --lang takes a language index (0 for the first language), not '" << *line.lang
                << "'\n"
                << Usage;
            return ExitUnusable;
        }
        language = number;
    }
    std::string error;
    if (!Open(path, error)) {
        err << "quor-strings: " << error << '\n';
        return ExitUnusable;
    }
    // The table is read as the game loads it; what the read leaves out is lint's business.
    const MappedFile file(path);
    TableReader::Table& table = ShownTable();
    // The static table may still hold what an earlier call in the same process read, so it is
    // emptied first.
    table = TableReader::Table{};
    TableReader::Report report;
    bool read = false;
    // An exception leaves `read` false and becomes the report's error, so Usable below handles it
    // like any other failed read.
    try {
        read = TableReader::Read(file.Bytes(), path, table, nullptr, nullptr, report);
    } catch (const std::exception& failure) {
        report.error = path + ": cannot be read: " + failure.what();
    }
    if (!Usable(path, read, report, error)) {
        err << "quor-strings: " << error << '\n';
        return ExitUnusable;
    }
    // Without --lang, the game's language at start: the first.
    const std::optional<std::string_view> text = table.FindText(key, language.value_or(0));
    const TableReader::LangData* data = table.FindLangData(key);
    // A key that is not in the table is an answer and not a failure: the exit code stays clean and
    // "exists" says so. The JSON type sorts its members by name, so the order of these assignments
    // does not show in the output.
    Json result;
    result["exists"] = table.Exists(key);
    // Null stands for no text in that language, which keeps it apart from a text that is empty.
    result["text"] = text ? Json(std::string(*text)) : Json(nullptr);
    result["speaker"] = *Framework::NameOf(data ? data->speaker : Speaker::None);
    result["speakerName"] = data ? data->characterName : std::string();
    result["delay"] = AsWritten(data ? data->delayAtEnd : 0.0f);
    out << Dump(result) << '\n';
    return ExitClean;
}

int Lint(const CommandLine& line, std::ostream& out, std::ostream& err)
{
    const std::string& path = line.positional[0];
    std::set<std::string> soundGroups;
    std::string error;
    // The data folder is read before the table, because Findings consults the groups while records
    // arrive. A scene file that is not JSON therefore ends lint before the table is opened.
    if (line.data && !CollectSoundGroups(*line.data, soundGroups, error)) {
        err << "quor-strings: " << error << '\n';
        return ExitUnusable;
    }
    Findings findings(path, line.data ? &soundGroups : nullptr, line.data.value_or(""));
    if (!CheckFile(path, findings, error)) {
        err << "quor-strings: " << error << '\n';
        return ExitUnusable;
    }
    // Printed only after the whole read succeeded, so a table that cannot be used gives a reason
    // on `err` and no partial list.
    for (const std::string& finding : findings.Lines())
        out << finding << '\n';
    return findings.Lines().empty() ? ExitClean : ExitFindings;
}

void CollectFrom(const Json& root, std::set<std::string>& groups)
{
    // Walked with a list rather than recursion, so a file nested however deep cannot exhaust the stack.
    std::vector<const Json*> pending{&root};
    while (!pending.empty()) {
        const Json& value = *pending.back();
        pending.pop_back();
        if (value.is_array()) {
            for (const Json& element : value)
                pending.push_back(&element);
            continue;
        }
        if (!value.is_object())
            continue;
        const auto components = value.find("components");
        if (components != value.end() && components->is_array()) {
            for (const Json& component : *components) {
                // `contains` has to come before the index: on a const JSON object, operator[]
                // requires the key to be there.
                if (!component.is_object() || !component.contains("type") || !component["type"].is_string())
                    continue;
                if (component["type"].get<std::string>() == SoundGroupType) {
                    const auto name = value.find("name");
                    // The group's name belongs to the object that carries the component. An object
                    // with no name, or one that is not a string, counts as "SceneObject".
                    groups.insert(name != value.end() && name->is_string() ? name->get<std::string>() : "SceneObject");
                }
            }
        }
        // Every member is followed, not just lists of children, so an object with components is
        // found wherever it is nested.
        for (const auto& [field, element] : value.items())
            pending.push_back(&element);
    }
}

} // namespace

bool CollectSoundGroups(const std::string& dataFolder, std::set<std::string>& groups, std::string& error)
{
    std::error_code code;
    if (!std::filesystem::is_directory(dataFolder, code)) {
        error = dataFolder + ": no such data folder";
        return false;
    }
    const std::filesystem::path scenes = std::filesystem::path(dataFolder) / "scenes";
    std::vector<std::filesystem::path> files;
    // A data folder without scenes/ is accepted: no files are read, and the result is true with
    // nothing added.
    if (std::filesystem::is_directory(scenes, code))
        for (const auto& entry : std::filesystem::directory_iterator(scenes, code))
            if (entry.path().extension() == ".json" && entry.is_regular_file(code))
                files.push_back(entry.path());
    // Sorted so that, when several files are broken, the error names the same one on each run.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::ifstream file(path, std::ios::binary);
        // Parsing without exceptions gives a discarded value for bad JSON and for an empty file,
        // so the error can name the file.
        const Json scene = Json::parse(file, nullptr, false);
        if (scene.is_discarded()) {
            error = path.string() + ": not a JSON scene file";
            return false;
        }
        // Names are added to what `groups` already holds; after a failure it keeps those of the
        // files read before the broken one.
        CollectFrom(scene, groups);
    }
    return true;
}

int RunQuorStrings(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        out << Usage;
        return ExitClean;
    }
    CommandLine line;
    std::string error;
    if (!Parse(arguments, line, error)) {
        err << "quor-strings: " << error << '\n' << Usage;
        return ExitUnusable;
    }
    try {
        if (line.command == "records")
            return Records(line, out, err);
        if (line.command == "show")
            return Show(line, out, err);
        // Parse lets through only three commands, so what is left here is lint. It also guarantees
        // a first positional argument, on which the message in the handler below relies.
        return Lint(line, out, err);
    } catch (const std::exception& failure) {
        // A read error of the file or of the system: say so rather than stop without a word.
        err << "quor-strings: " << line.positional[0] << ": " << failure.what() << '\n';
        return ExitUnusable;
    }
}

} // namespace Quor::Tools
