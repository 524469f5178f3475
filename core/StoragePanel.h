#pragma once
// The storage of materials and products as core and the farm use it. The panel is the
// factory's StorageController, a child of the common object; the static feed marks a
// material or product as new in it and is filled by the factory at registration.
#include <functional>

class StoragePanel {
public:
    virtual ~StoragePanel() = default;
    virtual void Close_Click() = 0;

    // StorageController::checknewMaterial (named apart: the controller derives from this).
    static inline std::function<void(int index)> onNewMaterial;

    static void NewMaterial(int index)
    {
        if (onNewMaterial) onNewMaterial(index);
    }

    // StorageController::checknewProduct: the town's board and lottery add products too.
    static inline std::function<void(int index)> onNewProduct;

    static void NewProduct(int index)
    {
        if (onNewProduct) onNewProduct(index);
    }
};
