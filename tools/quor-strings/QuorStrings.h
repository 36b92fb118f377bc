#pragma once

#include <iosfwd>
#include <set>
#include <string>
#include <vector>

namespace Quor::Tools {

// Exit codes of quor-strings.
inline constexpr int ExitClean = 0;
inline constexpr int ExitFindings = 1;
// A bad command line, or a file that cannot be used: missing, not text, no header.
inline constexpr int ExitUnusable = 2;

// Runs `quor-strings` with its arguments (the program name left out), writing results to `out` and
// what went wrong to `err`; returns the exit code.
int RunQuorStrings(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

// The names of the sound groups that the scene files of a data folder author: the name of every
// scene object that carries a SoundGroup component (or one derived from it), in every
// DATA/scenes/*.json. False, with `error` naming the file, when a scene file is not JSON.
bool CollectSoundGroups(const std::string& dataFolder, std::set<std::string>& groups, std::string& error);

} // namespace Quor::Tools
