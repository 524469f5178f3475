#pragma once
// One registry of the state a run exposes, by dotted path ("scene", "time.frame",
// "farm.cells.3.type"). Subsystems register single fields or whole sections (an object
// or array produced at once); the state dump, script expectations and script writes
// all go through here, so they always agree on names and values.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Lifecycle events as bits; the game names them (process start, mission started, ...).
using StateEvents = std::uint32_t;

class StateRegistry {
public:
    using Json = nlohmann::json;
    using Reader = std::function<Json()>;
    // Writes a whole field; false with a reason when the value is not acceptable.
    using FieldWriter = std::function<bool(const Json& value, std::string& error)>;
    // Writes into a section; subPath is the rest of the path below the section
    // ("3.type" for "farm.cells.3.type" under "farm.cells"), empty for the whole section.
    using SectionWriter = std::function<bool(const std::string& subPath, const Json& value, std::string& error)>;

    // How a declared field goes back to its declared value (see StateTable).
    struct Lifecycle {
        StateEvents resetOn = 0;
        std::function<void()> reset;
        // Moves the field away from its declared value, and tells whether it is there:
        // what a test needs to prove every reset.
        std::function<void()> perturb;
        std::function<bool()> atDeclared;
    };
    struct DeclaredReset {
        std::string path;
        Lifecycle lifecycle;
    };

    // Registering a path again replaces the earlier entry, lifecycle included.
    static void RegisterField(const std::string& path, Reader read, FieldWriter write = {});
    static void RegisterSection(const std::string& path, Reader read, SectionWriter write = {});
    static void Unregister(const std::string& path);
    static bool IsRegistered(const std::string& path);
    // Attaches a reset to a registered path; false when there is no such entry.
    static bool SetLifecycle(const std::string& path, Lifecycle lifecycle);
    // Resets every field declared to reset on any of the events, in path order.
    static void Raise(StateEvents events);
    static std::vector<DeclaredReset> DeclaredResets();
    // Resets the declared fields at path or below it, whatever their events.
    static void ResetDeclared(const std::string& path);
    // Forgets every entry (tests); the engine's own fields come back with RegisterEngineFields.
    static void Clear();

    // Every entry in one object, nested by the dots of the paths.
    static Json Dump();
    // The value at a path of the dump, also inside arrays by index ("objects.0.name").
    static std::optional<Json> Get(const std::string& path);
    // Hands the value to the writer of the longest registered prefix of the path.
    // False with a reason: no entry, "not writable", or the writer's own complaint.
    static bool Set(const std::string& path, const Json& value, std::string* error = nullptr);
    // Script form: the text is read as JSON when it is a number, true/false/null or a
    // quoted string, otherwise taken as a plain string.
    static bool SetFromText(const std::string& path, const std::string& text, std::string* error = nullptr);
    static Json ParseValueText(const std::string& text);

    // The engine's own entries: "scene", "time.*" and "objects" (compact tree of name,
    // tag, active, children). Nothing that differs between two runs of the same script.
    static void RegisterEngineFields();
};

} // namespace engine
