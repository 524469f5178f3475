/*
 * Reads a mission's money, time, customer and shop targets from XML and reports one of them as the
 * current target. Readxml starts from a fresh record, so a value left by an earlier mission cannot
 * survive, then fills the fields within fixed ranges. getTarget chooses between money and customer
 * rate by typeShow, which the caller has to set first.
 */
#include "core/TargetCommon.h"

#include "core/MissionAttribute.h"
#include "core/MissionFormatError.h"
#include "engine/Xml.h"

int TargetCommon::getTarget() const { return typeShow != 0 ? targetMoney : targetCustomerRate; }

int TargetCommon::getType() const { return 0; }

void TargetCommon::Readxml(const engine::XmlNode& node)
{
    *this = TargetCommon();
    // Ranges that leave play room to add, double and multiply without overflowing.
    startMoney = MissionAttribute::Int32(node, "startMoney", 0, MoneyLimit);
    // Progress begins at the starting money, so that sum already counts towards targetMoney.
    currentNumber = startMoney;
    targetMoney = MissionAttribute::Int32Or(node, "targetMoney", 0, 0, MoneyLimit);
    maxTime = MissionAttribute::Int32Or(node, "timeMission", 0, 0, 1000);
    targetCustomerRate = MissionAttribute::Int32Or(node, "targetCustomerRate", 0, 0, 1000000);
    maxCustomer = MissionAttribute::Int32Or(node, "maxCustomer", 100, 0, 10000);
    if (std::optional<std::string> items = node.Attribute("item")) {
        try {
            itemsInShop = getListItem(*items);
        } catch (const MissionFormatError& error) {
            // getListItem sees only the text, so the attribute's name is added to the message
            // here.
            MissionAttribute::Fail(node, "attribute \"item\": " + std::string(error.what()));
        }
    }
    startScene = MissionAttribute::Int32Or(node, "startScreen", 1, 1, 4);
}

std::vector<int> TargetCommon::getListItem(const std::string& text)
{
    std::vector<int> items;
    for (const std::string& piece : MissionAttribute::SplitDash(text)) {
        std::optional<int> value = MissionAttribute::ParseInt16(piece);
        // One bad piece rejects the whole list: "7-99999" throws at 99999, and the 7 already read
        // is dropped.
        if (!value) throw MissionFormatError("\"" + piece + "\" is not a whole number in -32768..32767");
        items.push_back(*value);
    }
    return items;
}
