#pragma once

#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/EngineSystem.h"

namespace enginetest {

// What the test components and systems did, in order: "label:Callback".
std::vector<std::string>& Journal();
// The entries that start with `prefix`.
std::vector<std::string> JournalOf(const std::string& prefix);

// A settings asset, as a shake preset or a colour table would be.
class TestPreset : public engine::Asset {
    QUOR_OBJECT(TestPreset, engine::Asset)

public:
    float _strength = 1.0f;
};

// Writes every callback it gets to the journal under its label.
class Recorder : public engine::Component {
    QUOR_OBJECT(Recorder, engine::Component)

public:
    std::string _label = "recorder";
    // Other objects it points at, to check references from scene files.
    engine::Handle<engine::SceneObject> _target;
    engine::Handle<Recorder> _peer;
    std::vector<engine::Handle<engine::SceneObject>> _targets;
    engine::Handle<TestPreset> _preset;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void Note(const char* callback);
};

// A component that overrides no per-frame callback.
class Quiet : public engine::Component {
    QUOR_OBJECT(Quiet, engine::Component)
};

// Writes each frame stage of a system to the journal.
class RecordingSystem : public engine::EngineSystem {
public:
    void BeginFrame() override { Journal().push_back("system:BeginFrame"); }
    void FixedStep(float) override { Journal().push_back("system:FixedStep"); }
    void Update() override { Journal().push_back("system:Update"); }
    void Render() override { Journal().push_back("system:Render"); }
    void EndFrame() override { Journal().push_back("system:EndFrame"); }
};

} // namespace enginetest
