#pragma once
// The result of a finished market research: the store's products with an estimate of
// their demand, highest first. Once closed it is kept by the common object, whose result
// button shows it again until the next research replaces it.
#include <string>
#include <vector>

#include "core/ProductData.h"
#include "engine/Component.h"
#include "town/ProductInforMaketResearchResult.h"
#include "town/TownMarkers.h"

class MaketResearchResultController : public engine::Component {
public:
    static inline const std::string templatePath = "Town/PrefabsConmon/MaketResearchResult";
    static constexpr int perRow = 3;
    int precisionMin = 0;
    int precisionMax = 0;
    int ratio = 0;
    std::vector<ProductInforMaketResearchResult> shown;

    // A precision drawn in [min, max), in whole percent; an empty range gives min.
    static int DrawRatio(int precisionMin, int precisionMax);
    // The estimates of the store's asked-for products, highest first, without those of 0.
    static std::vector<ProductInforMaketResearchResult> Estimates(const std::vector<ProductData>& products, int ratio);

    void Close_Click();
    void Closed();

    void Awake() override;
    void Start() override;
    // The tutorial's circle and hand on the close button at the step that asks for it.
    void Update() override;

private:
    void Fill();
    bool filled_ = false;
    bool kept_ = false;
    TownMarkers marked_;
};
