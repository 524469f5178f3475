// scorebounds: the highest score each mission can plausibly end with, for the
// leaderboard server's plausibility check. A score is the money at the end, so the
// ceiling is the starting money plus every day of the limit (and the extra days a
// power-up may add) at the most a day can earn: every customer the store can see in a
// day, with the customer power-up, each buying the largest order of the dearest product
// the mission sells, paid double. Missions without a file get the largest ceiling × 4.
//
//   scorebounds [--data DIR] [--out FILE]
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace {

constexpr int kExtraDays = 3;
constexpr double kCustomerBoost = 1.5;
constexpr int kDoublePay = 2;

long long RoundUp(long long v, long long step) { return (v + step - 1) / step * step; }

} // namespace

int main(int argc, char** argv) {
    std::string data = TILLMART_DATA_DIR, out;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--data" && i + 1 < argc) data = argv[++i];
        else if (arg == "--out" && i + 1 < argc) out = argv[++i];
        else {
            std::cerr << "usage: scorebounds [--data DIR] [--out FILE]\n";
            return 2;
        }
    }
    pugi::xml_document products;
    std::string productFile = data + "/Factory/XMLFile/ProductInfomation.xml";
    if (!products.load_file(productFile.c_str())) {
        std::cerr << "scorebounds: cannot read " << productFile << "\n";
        return 1;
    }
    std::map<int, long long> shopPrice;
    for (auto product : products.document_element().children("Product")) {
        auto info = product.child("Info");
        shopPrice[info.attribute("id").as_int()] = info.attribute("shop").as_llong();
    }

    std::map<int, long long> bounds;
    for (int m = 1; m <= 100; ++m) {
        std::string file = data + "/Mission/DataMission" + std::to_string(m) + ".xml";
        if (!std::filesystem::exists(file)) continue;
        pugi::xml_document doc;
        if (!doc.load_file(file.c_str())) {
            std::cerr << "scorebounds: cannot parse " << file << "\n";
            return 1;
        }
        auto root = doc.document_element();
        auto target = root.child("Target");
        long long startMoney = target.attribute("startMoney").as_llong();
        long long days = target.attribute("timeMission").as_llong() + kExtraDays;
        long long customers = std::llround(std::ceil(target.attribute("maxCustomer").as_double(100) * kCustomerBoost));
        long long price = 0, order = 1;
        for (auto p : root.child("Shop").children("Product")) {
            price = std::max(price, shopPrice[p.attribute("id").as_int()]);
            order = std::max(order, p.attribute("numberRequest").as_llong(1));
        }
        bounds[m] = RoundUp(startMoney + days * customers * order * price * kDoublePay, 1000);
    }
    long long largest = 0;
    for (auto& [m, b] : bounds) largest = std::max(largest, b);

    std::ostringstream text;
    text << "# Highest plausible end-of-mission score per mission, written by tools/scorebounds\n"
         << "# from the mission files and the product table; do not edit by hand.\n";
    for (auto& [m, b] : bounds) text << m << " " << b << "\n";
    text << "* " << largest * 4 << "\n";
    if (out.empty()) {
        std::cout << text.str();
    } else {
        std::ofstream file(out);
        file << text.str();
        if (!file) {
            std::cerr << "scorebounds: cannot write " << out << "\n";
            return 1;
        }
    }
    return 0;
}
