#pragma once
// The fixed table of named sorting layers, back to front. Each layer has a name and an
// id (scenes address layers both ways). The game may replace the table at start-up;
// an unknown name or id logs once and sorts as "Default".
#include <string>
#include <vector>

namespace engine {

class SortingLayers {
public:
    struct Layer {
        std::string name;
        int id = 0;
    };
    // Replaces the table; the order given is the drawing order, back to front.
    static void SetLayers(std::vector<Layer> layers);
    static const std::vector<Layer>& layers();
    static void ResetToDefault();

    // Position in the drawing order (larger draws in front).
    static int Rank(const std::string& name);
    static int RankOfId(int id);
    // Name of the layer with that id ("Default" when unknown).
    static std::string NameOf(int id);
    // Id of the named layer (the id of "Default" when unknown).
    static int IdOf(const std::string& name);
};

} // namespace engine
