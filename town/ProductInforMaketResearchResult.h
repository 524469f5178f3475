#pragma once
// One line of a market research result: a product and its estimated demand; lines order
// by the estimate.
class ProductInforMaketResearchResult {
public:
    int iDProduct = 0;
    int percentProduct = 0;

    bool operator<(const ProductInforMaketResearchResult& o) const { return percentProduct < o.percentProduct; }
};
