/*
 * Keeps one process-wide list of strings to which Recorder and RecordingSystem append the
 * callbacks they receive, so that a test can compare the order of calls across objects. Recorder
 * sends its callbacks through Note, which joins the label held at that moment to the callback's
 * name. Nothing here empties the list, so entries stay until a test clears it through the
 * reference Journal returns.
 */
#include "Journal.h"

#include "engine/SceneObject.h"

namespace enginetest {

std::vector<std::string>& Journal()
{
    // Built on first use, so a caller gets a constructed list even during static initialisation.
    static std::vector<std::string> journal;
    return journal;
}

std::vector<std::string> JournalOf(const std::string& prefix)
{
    std::vector<std::string> entries;
    for (const std::string& entry : Journal())
        if (entry.starts_with(prefix))
            entries.push_back(entry);
    return entries;
}

QUOR_REGISTER(Recorder)
{
    type.Field("_label", &Recorder::_label);
    type.Field("_target", &Recorder::_target);
    type.Field("_peer", &Recorder::_peer);
    type.Field("_targets", &Recorder::_targets);
    type.Field("_preset", &Recorder::_preset);
}

QUOR_REGISTER(TestPreset) { type.Field("_strength", &TestPreset::_strength); }

void Recorder::Note(const char* callback) { Journal().push_back(_label + ":" + callback); }
void Recorder::Awake() { Note("Awake"); }
void Recorder::OnEnable() { Note("OnEnable"); }
void Recorder::OnDisable() { Note("OnDisable"); }
void Recorder::Start() { Note("Start"); }
void Recorder::Update() { Note("Update"); }
void Recorder::LateUpdate() { Note("LateUpdate"); }
void Recorder::FixedUpdate() { Note("FixedUpdate"); }
void Recorder::OnDestroy() { Note("OnDestroy"); }

QUOR_REGISTER(Quiet) {}

} // namespace enginetest
