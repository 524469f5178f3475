#pragma once
// The machine card of the build popup ("Factory/Machine/MachineInfor"): the machine's name
// and level and the pictures of the products it makes, grey for those its level cannot.
#include <string>
#include <vector>

#include "engine/Component.h"

class New1FontRead;
class New2FontRead;

class ViewInforMachineControler : public engine::Component {
public:
    New1FontRead* lbnameMachine = nullptr;
    New2FontRead* lblevelMachine = nullptr;
    std::vector<engine::Object*> arrayProduct;
    int iDMachine = 0;  // type index (id − 1)
    int levelMachine = 1;
    std::string name, level;
    int count = 0;
    static inline std::vector<std::string> listSprite, listSpriteBlackWhite;
    static inline std::vector<int> ListAllProductOfMachine;

    // Second-row x positions for the third and later pictures, by number of products.
    static std::vector<float> SecondRow(int products);
    static constexpr float secondRowY = -0.62f;

    void Awake() override;
    void Start() override;
};
