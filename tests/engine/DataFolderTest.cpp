/*
 * Checks how the game's data folder is found: one function lists the candidate paths in order,
 * another takes the first that holds a build.json file. The fixture makes real folders under a
 * temporary root and removes them after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/DataFolder.h"

namespace {

namespace fs = std::filesystem;

class DataFolderSearch : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("quor-data-folder-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(root); }
    void TearDown() override { fs::remove_all(root); }
    std::string Folder(const std::string& name)
    {
        fs::create_directories(root / name);
        return (root / name).string();
    }
    // A folder that counts as a data folder, because it contains a build.json.
    std::string Game(const std::string& name)
    {
        const std::string folder = Folder(name);
        std::ofstream(fs::path(folder) / "build.json") << "{\"scenes\": []}";
        return folder;
    }
};

TEST_F(DataFolderSearch, TriesTheCurrentFolderThenBesideTheExecutableThenItsInstallThenTheSourceTree)
{
    EXPECT_EQ(engine::DataFolderCandidates("/opt/game/bin/", "/src/game/data"),
              (std::vector<std::string>{"data", "/opt/game/bin/data", "/opt/game/share/quor/data", "/src/game/data"}));
    // With neither path known, the candidates built from them are left out, not turned into paths
    // such as "/data".
    EXPECT_EQ(engine::DataFolderCandidates("", ""), std::vector<std::string>{"data"});
}

TEST_F(DataFolderSearch, TakesTheFirstFolderThatHoldsABuildList)
{
    const std::string empty = Folder("empty");
    // Here build.json is a directory, so merely checking that the name exists would wrongly accept
    // this folder.
    const std::string withFolderNamedBuildList = Folder("odd");
    fs::create_directories(fs::path(withFolderNamedBuildList) / "build.json");
    const std::string first = Game("first");
    const std::string second = Game("second");

    EXPECT_EQ(engine::FindDataFolder({(root / "missing").string(), empty, withFolderNamedBuildList, first, second}), first);
    // Finding nothing is reported as an empty string.
    EXPECT_EQ(engine::FindDataFolder({empty, withFolderNamedBuildList}), "");
}

} // namespace
