/*
 * Keeps one shared table of layers in which the position is the drawing rank, while the id is a
 * separate label. Lookups scan the table by name or id, and a failed one falls back to "Default"
 * after a warning that WarnOnce lets through a single time. SetLayers swaps the whole table, so
 * ranks obtained earlier may no longer fit.
 */
#include "engine/SortingLayers.h"

#include <set>

#include "engine/Log.h"

namespace engine {
namespace {
std::vector<SortingLayers::Layer> DefaultTable()
{
    // Numbered layers keep their number as id so scenes can address them either way.
    std::vector<SortingLayers::Layer> table{{"Background", 1}, {"Default", 0}};
    // Ranks and ids drift apart from here: "11" has rank 11, ButtonBG1 has rank 12 with id 20, and
    // "12" has rank 14 with id 12.
    for (int i = 2; i <= 11; i++) table.push_back({std::to_string(i), i});
    table.push_back({"ButtonBG1", 20});
    table.push_back({"ButtonBG2", 21});
    for (int i = 12; i <= 19; i++) table.push_back({std::to_string(i), i});
    table.push_back({"UI", 30});
    return table;
}

std::vector<SortingLayers::Layer>& Table()
{
    static std::vector<SortingLayers::Layer> table = DefaultTable();
    return table;
}

std::set<std::string>& Warned()
{
    static std::set<std::string> warned;
    return warned;
}

void WarnOnce(const std::string& what)
{
    // insert reports true only for new text. Names arrive in quotes and ids as "id N", so the two
    // kinds are tracked apart.
    if (Warned().insert(what).second) Log::Warning("Unknown sorting layer " + what + "; drawn as Default");
}

int DefaultRank()
{
    const auto& t = Table();
    for (std::size_t i = 0; i < t.size(); i++)
        if (t[i].name == "Default") return static_cast<int>(i);
    // Without a "Default" layer, unknown names sort with the backmost one.
    return 0;
}
} // namespace

void SortingLayers::SetLayers(std::vector<Layer> layers)
{
    Table() = std::move(layers);
    // What was unknown in the old table deserves a fresh warning against the new one.
    Warned().clear();
}

const std::vector<SortingLayers::Layer>& SortingLayers::layers() { return Table(); }

void SortingLayers::ResetToDefault() { SetLayers(DefaultTable()); }

int SortingLayers::Rank(const std::string& name)
{
    const auto& t = Table();
    for (std::size_t i = 0; i < t.size(); i++)
        if (t[i].name == name) return static_cast<int>(i);
    // An empty name takes the default rank without a warning.
    if (!name.empty()) WarnOnce("\"" + name + "\"");
    return DefaultRank();
}

int SortingLayers::RankOfId(int id)
{
    const auto& t = Table();
    for (std::size_t i = 0; i < t.size(); i++)
        if (t[i].id == id) return static_cast<int>(i);
    WarnOnce("id " + std::to_string(id));
    return DefaultRank();
}

std::string SortingLayers::NameOf(int id)
{
    for (const auto& l : Table())
        if (l.id == id) return l.name;
    WarnOnce("id " + std::to_string(id));
    return "Default";
}

int SortingLayers::IdOf(const std::string& name)
{
    for (const auto& l : Table())
        if (l.name == name) return l.id;
    WarnOnce("\"" + name + "\"");
    for (const auto& l : Table())
        if (l.name == "Default") return l.id;
    return 0;
}

} // namespace engine
