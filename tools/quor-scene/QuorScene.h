#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace Quor::Tools {

// Exit codes of quor-scene, as those of quor-strings.
namespace SceneExit {
inline constexpr int Clean = 0;
inline constexpr int Findings = 1;
// A bad command line, or a data folder that is not there.
inline constexpr int Unusable = 2;
} // namespace SceneExit

// Runs `quor-scene` with its arguments (the program name left out), writing results to `out` and
// what went wrong to `err`; returns the exit code.
int RunQuorScene(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace Quor::Tools
