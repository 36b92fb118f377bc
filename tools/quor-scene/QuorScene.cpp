/*
 * Turns a command line into one of two jobs: checking a data folder or printing the scene schema.
 * RunQuorScene rules out bad command lines in turn, then prints the schema itself or hands the
 * folder to Check, which runs a DataFolderCheck. Findings and the schema go to `out`, reasons for
 * not running to `err`, and the exit code tells the outcomes apart.
 */
#include "QuorScene.h"

#include <filesystem>
#include <ostream>

#include "DataFolderCheck.h"
#include "engine/SceneSchema.h"

namespace Quor::Tools {

namespace {

constexpr const char* Usage = "usage: quor-scene check DIR\n"
                              "       quor-scene schema\n";

int Check(const std::string& folder, std::ostream& out, std::ostream& err)
{
    std::error_code code;
    // Tested up front, so a wrong DIR ends as Unusable with one message rather than as a list of
    // findings.
    if (!std::filesystem::is_directory(folder, code)) {
        err << "quor-scene: " << folder << ": no such data folder\n";
        return SceneExit::Unusable;
    }
    const std::vector<std::string> findings = DataFolderCheck(folder).Run();
    for (const std::string& finding : findings)
        out << finding << '\n';
    return findings.empty() ? SceneExit::Clean : SceneExit::Findings;
}

} // namespace

int RunQuorScene(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    // Help is recognised only as the sole argument; `check --help` reaches the option loop and is
    // refused.
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
        out << Usage;
        return SceneExit::Clean;
    }
    if (arguments.empty()) {
        err << "quor-scene: a command is needed\n" << Usage;
        return SceneExit::Unusable;
    }
    const std::string& command = arguments[0];
    // No command here has options, so anything after the command that starts with "--" is an
    // error. This runs before the command is looked at, so an unknown command with an option is
    // reported for its option.
    for (std::size_t i = 1; i < arguments.size(); ++i)
        if (arguments[i].starts_with("--")) {
            err << "quor-scene: unknown option " << arguments[i] << " for " << command << '\n' << Usage;
            return SceneExit::Unusable;
        }
    if (command == "schema") {
        if (arguments.size() != 1) {
            err << "quor-scene: schema takes no arguments\n" << Usage;
            return SceneExit::Unusable;
        }
        out << engine::SceneSchema::Generate().dump(1, ' ') << '\n';
        return SceneExit::Clean;
    }
    if (command != "check") {
        err << "quor-scene: unknown command " << command << '\n' << Usage;
        return SceneExit::Unusable;
    }
    if (arguments.size() != 2) {
        err << "quor-scene: check takes one DIR\n" << Usage;
        return SceneExit::Unusable;
    }
    try {
        return Check(arguments[1], out, err);
    } catch (const std::exception& failure) {
        // A read error of the system: say so rather than stop without a word.
        err << "quor-scene: " << arguments[1] << ": " << failure.what() << '\n';
        return SceneExit::Unusable;
    }
}

} // namespace Quor::Tools
