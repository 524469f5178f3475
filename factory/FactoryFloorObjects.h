#pragma once
// Lookups over the whole object tree by name, inactive objects included: the floor's
// popups are addressed by name ("Cicle", "buttonView", "ProductQueue") wherever they hang.
#include <string>
#include <vector>

namespace engine { class Object; }

class FactoryFloorObjects {
public:
    static std::vector<engine::Object*> AllNamed(const std::string& name);
    // Destroys every live object of that name; returns how many.
    static int DestroyNamed(const std::string& name);
    static int DestroyTagged(const std::string& tag);
    // Destroys the child of that name (first path match) when there is one.
    static void DestroyChild(engine::Object* parent, const std::string& name);
    // "Collape" to the open button list and to every open queue panel.
    static void CollapseOpenPopups();
    static bool InFactory();
};
