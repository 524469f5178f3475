#pragma once
// One cell of the supermarket board: the product it sells and the price it charges.
#include "engine/Component.h"

class ContainerItemProductController : public engine::Component {
public:
    int IDProduct = 0;
    int costProduct = 0;
    // The undiscounted market price the cell shows.
    int shownPrice = 0;

    void OnClick();
    void Fill(int idProduct, int charged, int marketPrice);

    void Awake() override;
    void OnEnable() override;
};
