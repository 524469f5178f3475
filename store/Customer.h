#pragma once
// One place of a counter's queue. indexProduct -1 marks an empty place.
#include <string>

class Customer {
public:
    static constexpr int numberOfAppearances = 10;
    static constexpr float patience = 24;
    static constexpr int starPerSale = 5;

    int indexRow = 0;
    int indexcolum = 0;
    int typeCustomer = 0;  // appearance 0–9
    float timeWait = patience;
    bool isWaiting = false;
    int indexProduct = -1;  // wanted product as id − 7
    int star = starPerSale;

    // An empty place.
    Customer();
    // A customer of that appearance; -1 draws one of the mission's appearances.
    explicit Customer(int typeCus);

    bool isEmpty() const { return indexProduct == -1; }

    // Seconds a customer waits at the front: longer with booster 4.
    static float PatienceOfMission();
    // "oanh", "bubu", … (empty for an unknown type).
    static std::string getName(int type);
    // The figure template of an appearance: "Shop/Customer/" + name.
    static std::string FigurePath(int type);
};
