/*
 * Turns a placement in scene data into a finished scene object by laying its changes over a copy
 * of a template. Place checks the placement, gets the parsed template from Read, which keeps it in
 * _files, then applies the object keys and after them the overrides, finding components by id. The
 * result moves into _placed and the caller gets a pointer to it. An error ends in null, with
 * nothing added to _placed.
 */
#include "engine/SceneTemplates.h"

#include <fstream>
#include <sstream>

#include "engine/DataFolder.h"
#include "engine/SceneFile.h"
#include "engine/SceneReadContext.h"
#include "engine/TypeRegistry.h"

namespace engine {

namespace {

// The component with the id `id` in `object` or its children, or null. A template placed inside the
// template keeps its own components to itself.
Json* FindComponent(Json& object, const std::string& id)
{
    // Searches depth first, the object's own components before each child's subtree, so the first
    // match wins when ids repeat. A missing id reads as null, which equals no string.
    if (object.contains("components") && object["components"].is_array())
        for (Json& component : object["components"])
            if (component.is_object() && component.value("id", Json()) == id)
                return &component;
    if (object.contains("children") && object["children"].is_array())
        for (Json& child : object["children"])
            if (child.is_object() && !child.contains("template"))
                if (Json* found = FindComponent(child, id))
                    return found;
    return nullptr;
}

} // namespace

SceneTemplates::SceneTemplates(std::string dataFolder) : _dataFolder(std::move(dataFolder)) {}

const Json* SceneTemplates::Read(SceneReadContext& context, const std::string& file, const std::string& at)
{
    // The key is the path as written. Files that failed are not kept, so each placement of one
    // tries again and reports at its own path.
    if (const auto found = _files.find(file); found != _files.end())
        return &found->second["object"];
    if (_dataFolder.empty()) {
        context.Error(at, "this scene text has no data folder to read the template " + file + " from");
        return nullptr;
    }
    std::ifstream stream(std::filesystem::path(_dataFolder) / file, std::ios::binary);
    if (!stream) {
        context.Error(at, file + " cannot be read (is it in the data folder?)");
        return nullptr;
    }
    std::ostringstream text;
    // An empty file leaves the text empty, which the parser rejects, so it is reported below as
    // invalid JSON.
    text << stream.rdbuf();
    Json root;
    try {
        root = Json::parse(text.str());
    } catch (const Json::parse_error& error) {
        context.Error(at, file + " is not valid JSON: " + JsonErrorText(error));
        return nullptr;
    }
    // Exactly one key is allowed: a second one beside "object" makes the size 2 and the file is
    // refused.
    if (!root.is_object() || root.size() != 1 || !root.contains("object") || !root["object"].is_object()) {
        context.Error(at, file + " is no template: expected {\"object\": {...}}, the scene object it places");
        return nullptr;
    }
    // Map nodes stay put as others are added, so pointers returned earlier remain valid.
    return &_files.emplace(file, std::move(root)).first->second["object"];
}

const Json* SceneTemplates::Place(SceneReadContext& context, const Json& placement, const std::string& path,
                                  std::string& file, std::string& placedPath)
{
    if (!context.CheckKeys(placement, path, PlacementKeys))
        return nullptr;
    const std::string at = path + ".template";
    if (!placement["template"].is_string() || placement["template"].get<std::string>().empty()) {
        context.Error(at, "expected the file of a template, such as \"templates/PauseMenu.json\"");
        return nullptr;
    }
    file = placement["template"].get<std::string>();
    // This must come before Read, which joins the file to the data folder: an absolute path would
    // replace the folder in that join.
    if (!IsInsideDataFolder(file)) {
        context.Error(at, file + ": templates are read from inside the data folder only");
        return nullptr;
    }
    const Json* source = Read(context, file, at);
    if (!source)
        return nullptr;
    // A copy, since the changes below must not reach the cached template that later placements
    // start from.
    Json object = *source;
    // Each key replaces the template's whole value or adds a missing one; nothing is merged inside
    // it.
    for (const auto& [key, value] : placement.items())
        if (key != "template" && key != "overrides")
            object[key] = value;
    if (placement.contains("overrides")) {
        const Json& overrides = placement["overrides"];
        const std::string overridesAt = path + ".overrides";
        if (!overrides.is_object()) {
            context.Error(overridesAt, "expected an object of component ids and the settings they override");
            return nullptr;
        }
        for (const auto& [id, settings] : overrides.items()) {
            Json* component = FindComponent(object, id);
            if (!component) {
                context.Error(overridesAt + "." + id, file + " has no component with the id \"" + id + "\"");
                return nullptr;
            }
            if (!settings.is_object()) {
                context.Error(overridesAt + "." + id, "expected an object of settings");
                return nullptr;
            }
            // A setting the type lacks is reported here, where it is written; a value's kind is
            // checked where it lands, in the template's component.
            const TypeInfo* type = component->contains("type") && (*component)["type"].is_string()
                                       ? TypeRegistry::Instance().Find((*component)["type"].get<std::string>())
                                       : nullptr;
            // Only the named settings change: {"fontSize": 24} leaves the component's others as
            // the template has them. Without a registered type, names go unchecked here.
            for (const auto& [name, value] : settings.items()) {
                if (type && !type->FindField(name)) {
                    context.Error(overridesAt + "." + id + "." + name, "unknown setting of " + type->Name());
                    return nullptr;
                }
                // Settings that are no object are left for the reader to report.
                if (!component->contains("settings") || (*component)["settings"].is_object())
                    (*component)["settings"][name] = value;
            }
        }
    }
    placedPath = path + " from " + file + ": object";
    _placed.push_back(std::move(object));
    return &_placed.back();
}

} // namespace engine
