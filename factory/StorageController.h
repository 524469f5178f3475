#pragma once
// The storage panel ("PanelStorage", a child of the common object). For now the arrival
// order of the goods and the closing path the common object uses.
#include <array>

#include "engine/Component.h"

class StorageController : public engine::Component {
public:
    // Stock entries in the order they first received goods; −1 marks a free position.
    static inline std::array<int, 9> memoryMaterial{-1, -1, -1, -1, -1, -1, -1, -1, -1};
    static inline std::array<int, 16> memoryProduct{-1, -1, -1, -1, -1, -1, -1, -1,
                                                    -1, -1, -1, -1, -1, -1, -1, -1};

    static void ResetMemory();
    static void checknewMaterial(int index);
    static void checknewProduct(int index);

    // Plays the closing animation; DeActive runs at its end (at once without one).
    void Close_Click();
    void DeActive();

    void Awake() override;
};
