/*
 * Drives scene loading through a World frame by frame and checks when a load progresses,
 * activates, fails or is dropped, and what it leaves behind. The fixture sets a build list of four
 * scenes and makes Start the active one; a test then asks for a load, calls Tick to move it on,
 * and looks at the operation, the scenes and the log. LoadSceneFromText has its scene in place
 * when it returns, while LoadScene and LoadSceneAsync need a Tick to activate theirs. Later tests
 * write build lists and scene files to a temporary folder and check that unusable ones are
 * reported and change nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "Journal.h"
#include "engine/Log.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "engine/ValueText.h"
#include "engine/World.h"

namespace enginetest {
namespace {

using engine::LoadSceneMode;
using engine::LogLevel;
using engine::World;

// Each test begins with Start loaded and active. The order of the build list matters: Room has
// index 1, which tests use as a number, and the count of 4 appears in expected error texts.
class SceneLoads : public ::testing::Test {
protected:
    SceneLoads()
    {
        world.Scenes().SetBuildList(
            {{"Start", "scenes/Start.json"}, {"Room", "scenes/Room.json"}, {"Broken", "scenes/Broken.json"},
             {"Missing", "scenes/Missing.json"}},
            QUOR_TEST_DATA);
        // LoadScene only puts the scene in line; the Tick after it makes Start active.
        EXPECT_TRUE(world.Scenes().LoadScene("Start"));
        world.Tick();
    }
    void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            world.Tick();
    }
    World world;
    // Constructed before the constructor's body runs, so an error while Start loads would also
    // turn up in the lists that tests compare whole.
    engine::LogCapture log;
};

TEST_F(SceneLoads, AHeldBackLoadStopsAtExactlyNineTenthsAndActivatesOnlyWhenAllowed)
{
    const auto load = world.Scenes().LoadSceneAsync("Room");
    ASSERT_TRUE(load);
    // Must come before the first Tick, or the scene could be let in during that frame.
    load->SetAllowSceneActivation(false);
    EXPECT_EQ(load->Progress(), 0.0f);
    Ticks(10);
    // An exact comparison of floats: held-back progress is 0.9f itself, so callers may wait for it
    // with >= 0.9f.
    EXPECT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(world.ActiveScene()->Name(), "Start");
    EXPECT_EQ(world.FindObject("Door"), nullptr);

    load->SetAllowSceneActivation(true);
    // The reading is finished by now, so one frame is enough to activate the scene.
    world.Tick();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(world.ActiveScene()->Name(), "Room");
    EXPECT_EQ(world.ActiveScene()->BuildIndex(), 1);
    EXPECT_EQ(load->LoadedScene(), world.ActiveScene());
    EXPECT_EQ(world.FindObject("StartObject"), nullptr) << "a single-mode load unloads the other scenes";
    // Zero because the scene was activated in this very frame and no time has been added since.
    EXPECT_EQ(world.GetTime().TimeSinceSceneLoad(), 0.0);
}

TEST_F(SceneLoads, AHeldBackLoadThatNobodyHoldsIsDroppedWithAWarningAndLaterLoadsGoOn)
{
    // A weak pointer can tell whether the operation still exists without keeping it alive, which a
    // shared one would do.
    std::weak_ptr<engine::AsyncOperation> orphan;
    {
        const auto load = world.Scenes().LoadSceneAsync("Start", LoadSceneMode::Additive);
        load->SetAllowSceneActivation(false);
        orphan = load;
        Ticks(3);
        // Three frames pass with activation forbidden; the load stays in the queue because the
        // local pointer still holds it.
        EXPECT_FALSE(load->IsDone()) << "held back while its requester holds it";
    }
    // The scope above has released the last pointer held here, so nobody can allow the activation
    // any more. Room is queued behind that load and would wait forever if it weren't dropped.
    ASSERT_TRUE(world.Scenes().LoadScene("Room"));
    world.Tick();

    EXPECT_TRUE(orphan.expired()) << "the queue let go of the orphaned load";
    EXPECT_FALSE(world.Scenes().HasPendingLoads());
    EXPECT_EQ(world.ActiveScene()->Name(), "Room") << "the later load went on in the same frame";
    EXPECT_EQ(world.LoadedScenes().size(), 1u) << "nothing let the held-back Start in";
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"Scene 'Start' was held back and whoever asked for it is gone: its load is dropped"});
}

TEST_F(SceneLoads, ReadingOffTheMainThreadRisesMonotonicallyAndNeverPassesNineTenthsWhileHeld)
{
    // With waiting off, a Tick may end before the background read does, so the number of frames
    // needed isn't fixed. The loop below therefore polls, with a limit of 500 frames so that a
    // stuck load fails the test and doesn't hang it.
    world.Scenes().SetWaitForReads(false);
    const auto load = world.Scenes().LoadSceneAsync(1);
    load->SetAllowSceneActivation(false);
    float last = 0.0f;
    for (int frame = 0; frame < 500 && load->Progress() < 0.9f; ++frame) {
        world.Tick();
        EXPECT_GE(load->Progress(), last);
        EXPECT_LE(load->Progress(), 0.9f);
        // Kept for the next round, where progress may stand still but not fall.
        last = load->Progress();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(load->Progress(), 0.9f);
    // Further frames after the read is complete must not let the scene in while it is held.
    Ticks(3);
    EXPECT_FALSE(load->IsDone());
    load->SetAllowSceneActivation(true);
    world.Tick();
    EXPECT_TRUE(load->IsDone());
}

// Each object of the loaded scenes in hierarchy order, as a line: its name, tag, layer, position and
// its components' settings as log lines show them.
void Describe(const engine::SceneObject& object, std::vector<std::string>& lines)
{
    // Writes the object's own line before going down to its children, so a list also records the
    // order of the hierarchy. Fields come from the type's registered list, which means that
    // members without registration don't show up in the comparison.
    std::string line = object.Name() + " " + object.Tag() + " " + std::to_string(object.Layer()) + " " +
                       engine::ValueText(engine::Value(object.Position()));
    for (const auto& handle : object.Components())
        if (const engine::Component* component = handle.Get())
            for (const engine::FieldInfo* field : component->GetType().AllFields())
                line += " " + field->name + "=" + engine::ValueText(field->get(*component));
    lines.push_back(line);
    for (const auto& child : object.Children())
        Describe(*child.Get(), lines);
}

// Two worlds whose lists are equal have the same objects in the same order with the same
// registered values, which lets whole loads be compared with one EXPECT_EQ.
std::vector<std::string> Contents(const World& world)
{
    std::vector<std::string> lines;
    for (const engine::Scene* scene : world.LoadedScenes())
        for (const engine::SceneObject* root : scene->RootObjects())
            Describe(*root, lines);
    return lines;
}

// Without threads a load is read in slices on the main thread. With no time to spare each frame takes
// one piece, so the read spreads over frames; what it builds, and the order the components hear of it,
// are those of a read on a thread.
TEST_F(SceneLoads, ALoadReadInSlicesBuildsWhatAThreadedReadBuildsAPieceAFrame)
{
    for (const char* scene : {"Room", "Placed"}) {
        // Indexed by the bool sliced: 0 holds the threaded read, 1 the read in slices.
        std::vector<std::string> contents[2], journals[2];
        int readFrames[2] = {0, 0};
        for (const bool sliced : {false, true}) {
            // A fresh World for each read, so that neither run sees objects or timing left by the
            // other.
            World other;
            other.Scenes().SetBuildList({{"Room", "scenes/Room.json"}, {"Placed", "scenes/Placed.json"}}, QUOR_TEST_DATA);
            other.Scenes().SetWaitForReads(false);
            // No budget means a read on a thread. A budget of 0.0 means slices with no time to
            // spare, which still take one piece a frame, so the load moves on.
            other.Scenes().SetSliceBudget(sliced ? std::optional<double>(0.0) : std::nullopt);
            Journal().clear();
            const auto load = other.Scenes().LoadSceneAsync(scene);
            // Holding the load back separates the frames spent reading from the frame that
            // activates, so readFrames counts the reading alone.
            load->SetAllowSceneActivation(false);
            int& frames = readFrames[sliced];
            for (; frames < 500 && load->Progress() < 0.9f; ++frames) {
                other.Tick();
                EXPECT_LE(load->Progress(), 0.9f);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            EXPECT_EQ(load->Progress(), 0.9f) << scene;
            load->SetAllowSceneActivation(true);
            other.Tick();
            ASSERT_TRUE(load->IsDone()) << scene;
            // One more frame after activation, so that the journals also compare what the
            // components hear once the scene is in.
            other.Tick();
            contents[sliced] = Contents(other);
            // Fixed steps follow the frame count, which the read in slices changes.
            for (const std::string& entry : Journal())
                if (!entry.ends_with(":FixedUpdate"))
                    journals[sliced].push_back(entry);
        }
        // Two empty lists would be equal too, so the comparison below needs this check to mean
        // anything.
        EXPECT_FALSE(contents[0].empty());
        EXPECT_EQ(contents[1], contents[0]) << scene;
        EXPECT_EQ(journals[1], journals[0]) << scene;
        // The file, its top level, each root, each component's settings: a frame each.
        EXPECT_GE(readFrames[1], 5) << scene;
    }
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(SceneLoads, ASlicedLoadIsLetInByAFlushOfItsOwnAndFailsAsAThreadedOneFails)
{
    world.Scenes().SetWaitForReads(false);
    world.Scenes().SetSliceBudget(0.0);
    const auto load = world.Scenes().LoadSceneAsync("Room");
    // Activation was never forbidden here, yet progress has to stop at 0.9 for a frame: the loop
    // leaves in the frame that read the last piece, and Start must still be active in it.
    int frames = 0;
    for (; frames < 100 && load->Progress() < 0.9f; ++frames) {
        world.Tick();
        EXPECT_EQ(world.ActiveScene()->Name(), "Start");
    }
    EXPECT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone()) << "the read's last piece and the activation share no frame";
    // This separate frame lets the scene in.
    world.Tick();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(world.ActiveScene()->Name(), "Room");

    const auto broken = world.Scenes().LoadSceneAsync("Broken");
    const auto missing = world.Scenes().LoadSceneAsync("Missing");
    // Waiting for the second load is enough, since loads are taken in the order they were asked
    // for; the order of the two errors below depends on that as well.
    for (int frame = 0; frame < 100 && !missing->IsDone(); ++frame)
        world.Tick();
    EXPECT_TRUE(broken->Failed());
    EXPECT_TRUE(missing->Failed());
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"scenes/Broken.json: objects[0].components[0].settings._label: expected a string",
                                        "scenes/Missing.json: cannot be read (is it in the data folder?)"}));
    EXPECT_EQ(world.ActiveScene()->Name(), "Room");
    EXPECT_EQ(world.FindObject("Half"), nullptr);
}

TEST_F(SceneLoads, ScenesLoadedAdditivelyJoinWithoutTakingOverTheActiveScene)
{
    std::vector<std::string> loaded;
    // Subscribed after the fixture has loaded Start, so Room is the one name expected.
    world.OnSceneLoaded([&](engine::Scene& scene) { loaded.push_back(scene.Name()); });
    world.Scenes().LoadSceneAsync("Room", LoadSceneMode::Additive);
    world.Tick();
    EXPECT_EQ(world.ActiveScene()->Name(), "Start");
    EXPECT_NE(world.FindObject("StartObject"), nullptr);
    EXPECT_NE(world.FindObject("Door"), nullptr);
    EXPECT_EQ(world.LoadedScenes().size(), 2u);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Room"}));
}

TEST_F(SceneLoads, ReferencesInAFileResolveToTheObjectsAndComponentsTheyName)
{
    world.Scenes().LoadScene("Room");
    world.Tick();
    auto* door = world.FindObject("Door");
    auto* lamp = world.FindObject("Lamp");
    ASSERT_TRUE(door && lamp);
    EXPECT_EQ(door->Tag(), "Navigation");
    EXPECT_EQ(door->Layer(), 8);
    EXPECT_EQ(door->Position(), (engine::Vector3{1.0f, 2.0f, 0.0f}));
    // Compared with a tolerance, as the angle may carry rounding from the stored rotation.
    EXPECT_NEAR(door->ZAngle(), 90.0f, 1e-4f);
    auto* doorRecorder = door->GetComponent<Recorder>();
    auto* lampRecorder = lamp->GetComponent<Recorder>();
    // An object named where a component is wanted gives its component; a component where an object
    // is wanted gives its object.
    EXPECT_EQ(doorRecorder->_peer.Get(), lampRecorder);
    EXPECT_EQ(lampRecorder->_target.Get(), door);
    ASSERT_EQ(lampRecorder->_targets.size(), 3u);
    EXPECT_EQ(lampRecorder->_targets[0].Get(), door);
    // A null in the array keeps its place as an empty handle, so the entry after it stays at index
    // 2.
    EXPECT_FALSE(lampRecorder->_targets[1]);
    EXPECT_EQ(lampRecorder->_targets[2].Get(), lamp);
}

TEST_F(SceneLoads, AssetsDeclaredInAFileBelongToItsSceneAndComponentsReferToThem)
{
    world.Scenes().LoadSceneFromText(R"({
        "assets": [{"id": "strong", "type": "TestPreset", "name": "Strong", "settings": {"_strength": 2.5}}],
        "objects": [{"name": "Shaker", "components": [{"type": "Recorder", "settings": {"_preset": {"ref": "strong"}}}]}]})",
                                     "Presets", LoadSceneMode::Single);
    // This is a copy of the handle, so it can outlive the component it came from and be asked
    // again after the scene is gone.
    const auto preset = world.FindObject("Shaker")->GetComponent<Recorder>()->_preset;
    ASSERT_TRUE(preset);
    EXPECT_EQ(preset->Name(), "Strong");
    EXPECT_EQ(preset->_strength, 2.5f);
    ASSERT_EQ(world.ActiveScene()->Assets().size(), 1u);

    world.Scenes().LoadScene("Start");
    world.Tick();
    EXPECT_FALSE(preset) << "unloading the scene destroys its assets";
}

TEST_F(SceneLoads, AnAssetWrittenInPlaceInASettingBelongsToTheScene)
{
    world.Scenes().LoadSceneFromText(R"({"objects": [{"name": "Shaker", "components": [{"type": "Recorder",
        "settings": {"_preset": {"type": "TestPreset", "name": "Gentle", "settings": {"_strength": 0.25}}}}]}]})",
                                     "Inline", LoadSceneMode::Single);
    const auto preset = world.FindObject("Shaker")->GetComponent<Recorder>()->_preset;
    ASSERT_TRUE(preset);
    EXPECT_EQ(preset->Name(), "Gentle");
    EXPECT_EQ(preset->_strength, 0.25f);
    // The file has no "assets" key; the asset written inside the setting is counted with the
    // scene's assets all the same.
    EXPECT_EQ(world.ActiveScene()->Assets().size(), 1u);

    // The path in the error runs on through the setting into the asset: _preset, then its
    // settings, then _strength.
    const engine::SceneFileResult wrong = engine::ParseSceneText(
        R"({"objects": [{"components": [{"type": "Recorder", "settings": {"_preset": {"type": "TestPreset",
            "settings": {"_strength": "strong"}}}}]}]})",
        "inline.json");
    EXPECT_EQ(wrong.error, "inline.json: objects[0].components[0].settings._preset.settings._strength: expected a number");
}

TEST_F(SceneLoads, UnknownScenesAreReportedAndChangeNothing)
{
    // Wrapping each call in a function that gives a bool lets one loop cover names and indexes,
    // background and foreground loads.
    struct Case {
        std::function<bool()> load;
        std::string error;
    };
    // 7 lies past the last index, 3, and -1 before the first. "../Room" is looked up as a name
    // like any other, so it is simply not in the list and no path is made from it.
    const Case cases[] = {
        {[&] { return world.Scenes().LoadSceneAsync("Cellar") != nullptr; },
         "Scene 'Cellar' couldn't be loaded because it is not in the build list"},
        {[&] { return world.Scenes().LoadSceneAsync(7) != nullptr; },
         "Scene with build index 7 couldn't be loaded because it is not in the build list (4 scenes)"},
        {[&] { return world.Scenes().LoadScene(-1); },
         "Scene with build index -1 couldn't be loaded because it is not in the build list (4 scenes)"},
        {[&] { return world.Scenes().LoadScene("../Room"); },
         "Scene '../Room' couldn't be loaded because it is not in the build list"},
    };
    for (const Case& c : cases) {
        log.Clear();
        EXPECT_FALSE(c.load());
        // A load that had been queued in spite of the error would take effect in this frame and
        // show in the checks below.
        world.Tick();
        EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{c.error}));
        EXPECT_EQ(world.ActiveScene()->Name(), "Start");
    }
}

TEST_F(SceneLoads, ABrokenSceneFileFailsWithOneErrorAndLeavesTheGameAsItWas)
{
    const auto broken = world.Scenes().LoadSceneAsync("Broken");
    world.Tick();
    // A failed load is done as well, so code that waits for IsDone() gets an end and must then ask
    // Failed().
    EXPECT_TRUE(broken->IsDone());
    EXPECT_TRUE(broken->Failed());
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"scenes/Broken.json: objects[0].components[0].settings._label: expected a string"}));
    const auto missing = world.Scenes().LoadSceneAsync("Missing");
    world.Tick();
    EXPECT_TRUE(missing->Failed());
    EXPECT_EQ(missing->Error(), "scenes/Missing.json: cannot be read (is it in the data folder?)");
    EXPECT_EQ(world.ActiveScene()->Name(), "Start");
    EXPECT_NE(world.FindObject("StartObject"), nullptr);
    EXPECT_EQ(world.FindObject("Half"), nullptr);
}

TEST_F(SceneLoads, TheBuildListFileNamesEachSceneAndRefusesPathsInNames)
{
    EXPECT_TRUE(world.Scenes().LoadBuildList(QUOR_TEST_DATA));
    ASSERT_EQ(world.Scenes().BuildList().size(), 4u);
    // The list gives names; the file is derived from the name, so "Room" becomes
    // "scenes/Room.json".
    EXPECT_EQ(world.Scenes().BuildList()[1].file, "scenes/Room.json");
    EXPECT_FALSE(world.Scenes().LoadBuildList(std::string(QUOR_TEST_DATA) + "/nowhere"));
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);

    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("quor-build-list-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The unnamed stream closes at the end of the statement, so the file is complete before it is
    // read. Its first name is valid, which puts the error at scenes[1].
    std::ofstream(folder / "build.json") << R"({"scenes": ["Start", "../../etc/passwd"]})";
    log.Clear();
    EXPECT_FALSE(world.Scenes().LoadBuildList(folder.string()));
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{(folder / "build.json").string() +
                                        ": scenes[1]: expected a scene name of letters, digits, '_' and '-'"}));
    EXPECT_EQ(world.Scenes().BuildList().size(), 4u) << "the build list in use is kept";
    std::filesystem::remove_all(folder);
}

// A data folder of its own in the temporary folder, removed with the test.
class ScratchData {
public:
    // The name depends on the process id alone, so two of these in one process would share a
    // folder, and the first to go would delete it for both. Keep one alive at a time.
    ScratchData() : _folder(std::filesystem::temp_directory_path() / ("quor-scratch-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(_folder / "scenes");
    }
    ~ScratchData() { std::filesystem::remove_all(_folder); }
    const std::filesystem::path& Folder() const { return _folder; }
    // Opening the stream empties an existing file, so a second Write replaces the first. Folders
    // aren't created here; "scenes" exists from the constructor.
    void Write(const std::string& file, const std::string& text) const { std::ofstream(_folder / file) << text; }

private:
    std::filesystem::path _folder;
};

TEST_F(SceneLoads, BuildListsThatCannotBeUsedAreReportedAndTheListInUseIsKept)
{
    struct Case {
        std::function<void(const ScratchData&)> make;
        std::string error; // after the path of build.json
    };
    // Opening a FIFO to read normally blocks until something opens it to write, so it has to be
    // recognised by its kind before that. 1e309 is beyond the largest double, about 1.8e308, so
    // the text already fails as JSON, whatever key holds the number.
    const Case cases[] = {
        {[](const ScratchData& data) { std::filesystem::create_directory(data.Folder() / "build.json"); },
         ": is a directory, not a file; the data folder needs a build list (see docs/scene-format.md)"},
        {[](const ScratchData& data) { ::mkfifo((data.Folder() / "build.json").c_str(), 0600); },
         ": is not a regular file (a FIFO or a device?); the data folder needs a build list (see docs/scene-format.md)"},
        {[](const ScratchData& data) { data.Write("build.json", R"({"scenes": ["Start"], "version": 1e309})"); },
         ": not valid JSON: number overflow parsing '1e309'"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, because build.json is a directory in one, a FIFO in the next
        // and a file in the last; the destructor clears it away in between.
        const ScratchData data;
        c.make(data);
        log.Clear();
        EXPECT_FALSE(world.Scenes().LoadBuildList(data.Folder().string()));
        EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{(data.Folder() / "build.json").string() + c.error}));
        EXPECT_EQ(world.Scenes().BuildList().size(), 4u);
    }
}

TEST_F(SceneLoads, TheBuildListsTitleIsTheGamesNameAndMustBeAString)
{
    const ScratchData data;
    data.Write("build.json", R"({"title": "The Cellar Mystery", "scenes": ["Start"]})");
    ASSERT_TRUE(world.Scenes().LoadBuildList(data.Folder().string()));
    EXPECT_EQ(world.Scenes().GameTitle(), "The Cellar Mystery");

    data.Write("build.json", R"({"title": 7, "scenes": ["Start"]})");
    EXPECT_FALSE(world.Scenes().LoadBuildList(data.Folder().string()));
    EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{(data.Folder() / "build.json").string() +
                                                                     ": title: expected a string, the game's name"}));
    EXPECT_EQ(world.Scenes().GameTitle(), "The Cellar Mystery") << "the list in use is kept, with its title";

    // Leaving the title out is allowed and clears the former one, unlike the failed load above,
    // which keeps it.
    data.Write("build.json", R"({"scenes": ["Start"]})");
    ASSERT_TRUE(world.Scenes().LoadBuildList(data.Folder().string()));
    EXPECT_EQ(world.Scenes().GameTitle(), "") << "a list without a title leaves the window's default";
}

TEST_F(SceneLoads, AListedNameTwiceIsFoundAmongManyNames)
{
    const ScratchData data;
    std::string names;
    // Gives Scene0 to Scene39999 at indexes 0 to 39999, so the repeated name added below stands at
    // 40000. Comparing every pair of names would take about 800 million comparisons, which makes a
    // slow search for duplicates noticeable.
    for (int i = 0; i < 40000; ++i)
        names += "\"Scene" + std::to_string(i) + "\", ";
    data.Write("build.json", R"({"scenes": [)" + names + R"("Scene39999"]})");
    EXPECT_FALSE(world.Scenes().LoadBuildList(data.Folder().string()));
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{(data.Folder() / "build.json").string() +
                                        ": scenes[40000]: \"Scene39999\" is listed twice"}));
}

// In the foreground and on the background reader alike: an error, never an exception or a wait.
TEST_F(SceneLoads, SceneFilesThatAreNoFilesOrHoldHugeNumbersFailWithOneError)
{
    const ScratchData data;
    data.Write("build.json", R"({"scenes": ["Start", "Huge", "Pipe", "Folder"]})");
    std::filesystem::copy_file(std::string(QUOR_TEST_DATA) + "/scenes/Start.json", data.Folder() / "scenes/Start.json");
    data.Write("scenes/Huge.json", R"({"objects": [{"position": [1e309, 0]}]})");
    ASSERT_EQ(::mkfifo((data.Folder() / "scenes/Pipe.json").c_str(), 0600), 0);
    std::filesystem::create_directory(data.Folder() / "scenes/Folder.json");
    ASSERT_TRUE(world.Scenes().LoadBuildList(data.Folder().string()));
    // The names pass the build list, which doesn't look at the files behind them; the errors come
    // when a scene is asked for.
    const std::pair<const char*, const char*> cases[] = {
        {"Huge", "scenes/Huge.json: not valid JSON: number overflow parsing '1e309'"},
        {"Pipe", "scenes/Pipe.json: is not a regular file (a FIFO or a device?)"},
        {"Folder", "scenes/Folder.json: is a directory, not a file"},
    };
    for (const auto& [scene, error] : cases) {
        log.Clear();
        // LoadScene reads the file before it returns, so a bad one is reported by its result and
        // needs no Tick.
        EXPECT_FALSE(world.Scenes().LoadScene(scene));
        const auto background = world.Scenes().LoadSceneAsync(scene);
        // Bounded at 600 frames, so a read that never ends shows as a failed check below.
        for (int frame = 0; frame < 600 && !background->IsDone(); ++frame) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            world.Tick();
        }
        EXPECT_TRUE(background->Failed());
        // The same text twice: once from the foreground load and once from the background one.
        EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{error, error}));
        EXPECT_EQ(world.ActiveScene()->Name(), "Start");
    }
}

} // namespace
} // namespace enginetest
