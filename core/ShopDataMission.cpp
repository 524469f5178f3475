/*
 * Reads the store part of a mission: each "Product" child becomes a ProductData in file order, and
 * children of other names carry the item settings. The record is reset first, so a second read
 * keeps nothing of the one before.
 */
#include "core/ShopDataMission.h"

#include "core/MissionAttribute.h"
#include "engine/Xml.h"

int ShopDataMission::getTarget() const { return typeShow != 0 ? targetSells : targetItem; }

int ShopDataMission::getType() const { return 0; }

void ShopDataMission::getDataFromXML(const engine::XmlNode& node)
{
    *this = ShopDataMission();
    targetSells = MissionAttribute::Int16Or(node, "targetSells", 0);
    for (const engine::XmlNode& child : node.Children()) {
        if (child.Name() == "Product") {
            // The product id is the first attribute, whatever it is called.
            ProductData product(MissionAttribute::FirstInt16(child, "product id"),
                                static_cast<int>(listProducts.size()), false);
            product.startNumber = MissionAttribute::Int16Or(child, "startNumber", 0);
            product.targetSell = MissionAttribute::Int16Or(child, "targetSell", 0);
            product.targetProduction = MissionAttribute::Int16Or(child, "targetProduction", 0);
            // The fallback is the -1 set by the constructor.
            product.numberRequest = MissionAttribute::Int16Or(child, "numberRequest", product.numberRequest);
            // Added last, so the index taken from the list size is the record's own place: 0 for
            // the first, 1 for the second.
            listProducts.push_back(product);
        } else {
            isUsingItem = MissionAttribute::BoolOr(child, "startNumber", isUsingItem);
            targetItem = MissionAttribute::Int16Or(child, "targetItem", targetItem);
        }
    }
}
