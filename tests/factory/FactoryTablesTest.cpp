/*
 * Checks the factory's tables against a fixed recipe list, then what the controller makes of them
 * in a mission: machines on their places, prices, the split of ordered products and the tutorial
 * lines. The tables and lists are static and shared between these steps, so a test that changes a
 * booster empties the list before loading again, and one that changes mission or language raises
 * MissionStarted before entering the scene. The last test renders the pictures without a window
 * and counts lit pixels, and it can also save sheets for viewing by eye.
 */
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <vector>

#include "engine/Application.h"
#include "engine/Camera2D.h"
#include "engine/Image.h"
#include "engine/Screen.h"
#include "engine/UiRoot.h"
#include "core/GuideRules.h"
#include "tests/factory/FactoryFixture.h"

using F = FactoryScenesController;

namespace {
// Which machine type makes each product from which materials; the missions rely on it.
struct Recipe {
    // The type counts from 1, as in the tables, while a machine on the floor counts its type from
    // 0.
    int machine;
    // Material ids in the order the product lists them. The test compares them one by one, so {9,
    // 1} and {1, 9} are different recipes. Quantities are not fixed here.
    std::vector<int> materials;
};
// An entry reads product, machine type, materials: product 11 is made by type 2 from materials 9
// and 1.
const std::map<int, Recipe> kRecipes = {
    {7, {1, {1}}},     {8, {1, {1, 5}}},  {9, {1, {1, 3}}},  {10, {1, {1, 4}}},
    {11, {2, {9, 1}}}, {12, {2, {8}}},    {13, {2, {5}}},    {14, {2, {6, 1}}},
    {15, {3, {2}}},    {16, {3, {3}}},    {17, {3, {4}}},    {18, {4, {7, 4}}},
    {19, {4, {7}}},    {20, {4, {7}}},    {21, {4, {7, 3}}}, {22, {4, {7}}},
};

// Returns the first machine type that lists the product, or 0 when none does. Types start at 1, so
// 0 can't match a recipe by accident.
int MakerOf(int product)
{
    for (const MachineInfomation& m : F::listMachineInfomation)
        if (std::count(m.listProductOfMachine.begin(), m.listProductOfMachine.end(), product)) return m.IDMachine;
    return 0;
}
} // namespace

using FactoryTablesTest = FactoryFixture;

TEST_F(FactoryTablesTest, TablesLoadWithSixteenProductsAndFourMachines)
{
    ASSERT_TRUE(F::LoadTables());
    ASSERT_EQ(F::listMachineInfomation.size(), 4u);
    ASSERT_EQ(F::listProductInformation.size(), 16u);
    for (int type = 1; type <= 4; ++type) {
        // Type n stands at position n - 1, which other tests rely on when they index the table
        // directly.
        const MachineInfomation& m = F::listMachineInfomation[static_cast<std::size_t>(type - 1)];
        EXPECT_EQ(m.IDMachine, type);
        EXPECT_FALSE(m.machineNameVie.empty());
        EXPECT_FALSE(m.machineNameEng.empty());
        EXPECT_GT(m.machineCost, 0);
        ASSERT_EQ(m.listRationFail.size(), 4u) << "one failure rate per level 1-4";
        // Each level is better than the last.
        for (std::size_t l = 1; l < m.listRationFail.size(); ++l) EXPECT_LT(m.listRationFail[l], m.listRationFail[l - 1]);
        EXPECT_GE(m.listRationFail.back(), 0);
        EXPECT_LE(m.listRationFail.front(), 98);
    }
    F::SetLaguage();
    for (int id = 7; id <= 22; ++id) {
        SCOPED_TRACE("product " + std::to_string(id));
        const ProductInfomation* p = F::ProductInfo(id);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->IDProduct, id);
        const Recipe& expected = kRecipes.at(id);
        EXPECT_EQ(MakerOf(id), expected.machine);
        ASSERT_EQ(p->MaterialCount(), static_cast<int>(expected.materials.size()));
        // Adds up the quantities of all materials for the price check: 2 of one and 1 of another
        // make 3 units, so the shop price must be at least 45.
        int units = 0;
        for (int k = 0; k < p->MaterialCount(); ++k) {
            EXPECT_EQ(p->MaterialId(k), expected.materials[static_cast<std::size_t>(k)]);
            EXPECT_GT(p->MaterialQuantity(k), 0);
            units += p->MaterialQuantity(k);
        }
        // A farm unit costs a seed of 20-60 over a yield of 2-6: at most 15 on average.
        EXPECT_GE(p->productionCostShop, 15 * units) << "a product must pay for its materials";
        // The two prices are strictly ordered, with the shop's above the market's and both above
        // zero.
        EXPECT_GT(p->productionCostShop, p->productionCostMarket);
        EXPECT_GT(p->productionCostMarket, 0);
        EXPECT_GT(p->productionTime, 0);
        EXPECT_LT(p->productionTime, 24) << "a product takes less than a game day";
        EXPECT_GE(p->levelMachineUnlock, 1);
        EXPECT_LE(p->levelMachineUnlock, 4);
        // The product's name is a key into the language files, so a key missing from one of the
        // three fails here by name.
        EXPECT_TRUE(F::factoryLanguageEN.Has(p->productionName)) << p->productionName;
        EXPECT_TRUE(F::factoryLanguageVI.Has(p->productionName)) << p->productionName;
        EXPECT_TRUE(F::factoryLanguageZH.Has(p->productionName)) << p->productionName;
    }
}

TEST_F(FactoryTablesTest, ControllerReadsPositionsPerTypeAndPlaceAndTutorialMissions)
{
    LoadMission();
    EnterScene("Factory");
    // The outer list is indexed by type and the inner one by place, both from zero: four types
    // with six places each.
    ASSERT_EQ(F::LPositionMachine.size(), 4u);
    for (const auto& places : F::LPositionMachine) EXPECT_EQ(places.size(), 6u);
    // The given bakery stands on place 6 at the table's position for bakeries.
    MachineController* m = FirstMachine();
    ASSERT_NE(m, nullptr);
    // Entry [0][5] is therefore type 1 on place 6, the machine the default mission gives.
    const engine::Vec2 p = F::LPositionMachine[0][5].Position();
    EXPECT_FLOAT_EQ(m->transform().localPosition.x, p.x);
    EXPECT_FLOAT_EQ(m->transform().localPosition.y, p.y);
    EXPECT_FLOAT_EQ(m->transform().localPosition.z, 7);
    EXPECT_EQ(F::ListLevelIntroduce, (std::vector<int>{1, 4, 8, 13}));
    // Missions without a factory tutorial leave tutorial mode on entering the factory.
    EXPECT_FALSE(F::isHelp);
}

// The discounts act at different moments: the booster lowers the price stored in the table, the
// drop applies when the price is asked for. With both, the table holds 900 and MachinePrice
// returns 900 * 0.75 = 675.
TEST_F(FactoryTablesTest, PricesFollowBoosterSixAndPriceDrop)
{
    struct Case {
        bool priceDrop, booster6;
        int price;
    };
    for (const Case c : {Case{false, false, 1000}, Case{true, false, 750}, Case{false, true, 900}, Case{true, true, 675}}) {
        SCOPED_TRACE(std::to_string(c.priceDrop) + "/" + std::to_string(c.booster6));
        F::listMachineInfomation.clear();
        DialogShop::BoughtItem[6] = c.booster6;
        MissionPowerUp::PriceDrop = c.priceDrop;
        ASSERT_TRUE(F::LoadTables());
        // The price drop must leave this value alone. If it were stored too, it would be taken off
        // twice.
        ASSERT_EQ(F::listMachineInfomation[3].machineCost, c.booster6 ? 900 : 1000) << "the dairy machine's table price";
        EXPECT_EQ(F::MachinePrice(4), c.price);
    }
}

TEST_F(FactoryTablesTest, BoosterTwoShortensProductionTime)
{
    ASSERT_TRUE(F::LoadTables());
    // Read before the list is emptied, as the reference for the second load. The booster takes a
    // tenth off, so 10 would become 9.
    const float plain = F::ProductInfo(7)->productionTime;
    F::listProductInformation.clear();
    DialogShop::BoughtItem[2] = true;
    ASSERT_TRUE(F::LoadTables());
    EXPECT_FLOAT_EQ(F::ProductInfo(7)->productionTime, plain * 0.9f);
}

TEST_F(FactoryTablesTest, GivenMachinesFillPlacesFromSixDownAtTheirRecordLevel)
{
    // The file names type 3 first, so the order checked below shows the sorting. Type 3 gives no
    // startLevel and gets level 1.
    LoadMission(R"(<Factory startPosition="4" fail="true"><Machine id="3" startNumber="1"/>
                   <Machine id="2" startNumber="2" startLevel="2" maxLevel="3"/></Factory>)",
                R"(<Shop><Product id="15" numberRequest="4"/><Product id="12" numberRequest="4"/></Shop>)");
    EnterScene("Factory");
    const auto& machines = MachineController::Machines();
    ASSERT_EQ(machines.size(), 3u);
    // Records are sorted by type: the two grills come first and take places 6 and 5.
    EXPECT_EQ(machines[0]->idMachineType, 1);
    EXPECT_EQ(machines[0]->idMachinePosition, 6);
    EXPECT_EQ(machines[1]->idMachineType, 1);
    EXPECT_EQ(machines[1]->idMachinePosition, 5);
    EXPECT_EQ(machines[0]->levelMachine, 2);
    EXPECT_EQ(machines[1]->levelMachine, 2);
    // Places go on counting down across records: the grills use 6 and 5, and the next type
    // continues at 4.
    EXPECT_EQ(machines[2]->idMachineType, 2);
    EXPECT_EQ(machines[2]->idMachinePosition, 4);
    EXPECT_EQ(machines[2]->levelMachine, 1);
    EXPECT_EQ(machines[0]->sortingLayerID, 9);
    EXPECT_EQ(machines[0]->costMachine, 800);
    EXPECT_EQ(machines[0]->nameMachine, F::listMachineInfomation[1].machineNameEng);
    EXPECT_EQ(F::IDCreatMachine, (std::vector<int>{6, 5, 4}));
    // One entry per record, not per machine: three machines stand on the floor, but the two grills
    // share the first entry, their level 2.
    EXPECT_EQ(F::ListQueue, (std::vector<int>{2, 1}));
    for (MachineController* m : machines) EXPECT_FALSE(m->isFail) << "only mission 13 starts broken";
}

TEST_F(FactoryTablesTest, MissionThirteenGivesBrokenMachines)
{
    // Set before the scene is entered, because the fail attribute takes effect only in mission 13.
    // The previous test has the same attribute and gets working machines.
    VariableSystem::mission = 13;
    LoadMission(R"(<Factory startPosition="3" fail="true"><Machine id="1" startNumber="2"/></Factory>)");
    EnterScene("Factory");
    Frames(2);
    ASSERT_EQ(MachineController::Machines().size(), 2u);
    for (MachineController* m : MachineController::Machines()) {
        EXPECT_TRUE(m->isFail);
        EXPECT_NE(m->transform().Find("IconFail"), nullptr);
    }
}

TEST_F(FactoryTablesTest, ProductsGoToTheFirstTypeThatMakesThemInDescendingUnlockOrder)
{
    // 23 is made by no machine: it stays in the working list and no machine offers it.
    LoadMission(R"(<Factory startPosition="3"><Machine id="4" startNumber="1"/></Factory>)",
                R"(<Shop><Product id="22" numberRequest="2"/><Product id="19" numberRequest="2"/>
                   <Product id="23" numberRequest="2"/><Product id="20" numberRequest="2"/></Shop>)");
    // The template is instantiated directly instead of entering the scene, which gives the test
    // the controller whose working list it inspects.
    auto* controller =
        engine::Templates::Instantiate(F::templatePath)->GetComponent<FactoryScenesController>();
    ASSERT_EQ(F::ListProductAllowedOfMachine.size(), 4u);
    const auto& dairy = F::ListProductAllowedOfMachine[3];
    ASSERT_EQ(dairy.size(), 3u);
    // Neighbours may have equal unlock levels, so the order only has to be non-increasing.
    for (std::size_t i = 1; i < dairy.size(); ++i) EXPECT_GE(dairy[i - 1].levelMachineUnlock, dairy[i].levelMachineUnlock);
    EXPECT_EQ(dairy.front().iDType, 22);
    EXPECT_EQ(dairy.front().indextInList, 0);
    for (std::size_t t = 0; t < 3; ++t) EXPECT_TRUE(F::ListProductAllowedOfMachine[t].empty());
    // Products handed to a machine type leave the working list. Of the four ordered, 22, 19 and 20
    // went to type 4 and one is left.
    ASSERT_EQ(controller->ListProductOfMission.size(), 1u);
    EXPECT_EQ(controller->ListProductOfMission[0].iDType, 23);
}

TEST_F(FactoryTablesTest, ReenteringTheFactoryRebuildsNothingAndTheMapDestroysMachines)
{
    LoadMission();
    EnterScene("Factory");
    ASSERT_EQ(MachineController::Machines().size(), 1u);
    MachineController* first = FirstMachine();
    EnterScene("Store");
    EnterScene("Factory");
    ASSERT_EQ(MachineController::Machines().size(), 1u);
    // Comparing the pointers shows that the same machine survived the trip to the store, not that
    // an equal one was built in its place.
    EXPECT_EQ(FirstMachine(), first);
    // A second build on the same place would add another 6 here.
    EXPECT_EQ(F::IDCreatMachine, std::vector<int>{6});

    // Going to the map ends the stay on the floor. The extra frame lets the destruction finish
    // before the list is checked.
    EnterScene("Mission");
    Frames(1);
    EXPECT_TRUE(MachineController::Machines().empty());
    // The next mission starts with an empty floor and builds its own.
    Lifecycle::Raise(Lifecycle::MissionStarted);
    LoadMission(R"(<Factory startPosition="3"><Machine id="3" startNumber="1"/></Factory>)");
    EnterScene("Factory");
    ASSERT_EQ(MachineController::Machines().size(), 1u);
    EXPECT_EQ(FirstMachine()->idMachineType, 2);
}

TEST_F(FactoryTablesTest, TutorialTextsFollowTheLanguage)
{
    // Tutorial mode depends on this static switch, which is turned off again at the end so that
    // later tests enter the factory without a tutorial.
    GuideRules::tutorialsBuilt = true;
    VariableSystem::mission = 1;
    LoadMission();
    const std::pair<const char*, const char*> openings[] = {
        {"English", "Welcome"}, {"Vietnamese", "Chào mừng"}, {"Chinese", "欢迎"}};
    for (const auto& [language, opening] : openings) {
        SCOPED_TRACE(language);
        VariableSystem::language = language;
        // Raised for each language, so that the factory starts afresh and reads its lines in the
        // language just set.
        Lifecycle::Raise(Lifecycle::MissionStarted);
        CommonObjectScript::isGuide = true;
        EnterScene("Factory");
        EXPECT_TRUE(F::isHelp);
        ASSERT_EQ(F::ListTextIntroduce.size(), 8u);
        for (const std::string& line : F::ListTextIntroduce) EXPECT_FALSE(line.empty());
        // Searching backwards from position 0 can match only at the start, so this is a
        // starts-with test. It compares bytes, which also works for the accented and Chinese
        // openings.
        EXPECT_EQ(F::ListTextIntroduce[0].rfind(opening, 0), 0u) << F::ListTextIntroduce[0];
    }
    // Each tutorial mission has its lines in every language's file.
    for (int mission : {4, 8, 13}) {
        VariableSystem::mission = mission;
        for (const char* language : {"English", "Vietnamese", "Chinese"}) {
            VariableSystem::language = language;
            Lifecycle::Raise(Lifecycle::MissionStarted);
            CommonObjectScript::isGuide = true;
            // Removes the previous round's scene, so that entering the factory builds a new
            // controller for this mission and language.
            engine::World::Get().Clear();
            EnterScene("Factory");
            EXPECT_FALSE(F::ListTextIntroduce.empty()) << mission << " " << language;
        }
    }
    GuideRules::tutorialsBuilt = false;
}

// Every picture the factory names renders with something in it (a broken SVG draws nothing).
TEST_F(FactoryTablesTest, FactoryPicturesRender)
{
    std::vector<std::string> pictures;
    for (const char* folder : {"Factory/Button/Images/Product", "Factory/Button/Images/ProductBlackWhite",
                               "Factory/Button/Images/Material", "Factory/Button/Images/Machine", "Storage/black-white"})
        for (const std::string& p : engine::Resources::ListFolder(folder, {".svg"})) pictures.push_back(p);
    // The exact counts catch a missing or extra file, which would shift the positions by which
    // pictures are chosen.
    EXPECT_EQ(engine::Resources::ListFolder("Factory/Button/Images/Product", {".svg"}).size(), 18u);
    EXPECT_EQ(engine::Resources::ListFolder("Factory/Button/Images/ProductBlackWhite", {".svg"}).size(), 16u);
    EXPECT_EQ(engine::Resources::ListFolder("Factory/Button/Images/Machine", {".svg"}).size(), 16u);
    EXPECT_EQ(engine::Resources::ListFolder("Storage/black-white", {".svg"}).size(), 25u);
    const auto materials = engine::Resources::ListFolder("Factory/Button/Images/Material", {".svg"});
    ASSERT_EQ(materials.size(), 10u) << "nine materials in id order, then the shovel";
    EXPECT_EQ(materials.back(), "Factory/Button/Images/Material/xeng");

    engine::ApplicationConfig config;
    // Headless still renders into an image that can be read back, so this test needs no window.
    config.headless = true;
    ASSERT_TRUE(engine::Application::Get().Init(config));
    engine::Object* cam = engine::Object::Create("Main Camera");
    cam->AddComponent<engine::Camera2D>()->backgroundColor = engine::Color::Rgb255(0, 0, 0);
    engine::Object* ui = engine::Object::Create("UI Root");
    ui->AddComponent<engine::UiRoot>();
    constexpr int cell = 96, columns = 13;
    // A sheet is 13 columns by 7 rows of 96 pixels, 1248 by 672, which fits a 1280 by 720 screen
    // with a margin of 8. The 85 pictures counted above need a single sheet, and the loop starts
    // another beyond 91.
    const std::size_t perSheet = 13 * 7;
    for (std::size_t start = 0; start < pictures.size(); start += perSheet) {
        // Walks over a copy of the child list, because destroying objects can change the original
        // during the loop.
        for (engine::Transform* c : std::vector<engine::Transform*>(ui->transform.children()))
            engine::Object::Destroy(&c->gameObject());
        // Lets the destroyed pictures of the previous sheet go before the new ones are placed.
        engine::World::Get().Frame();
        std::vector<engine::Vec2> centres;
        for (std::size_t i = start; i < pictures.size() && i < start + perSheet; ++i) {
            const int k = static_cast<int>(i - start);
            // UI coordinates have their origin in the centre with y upwards, so cells start at the
            // top left and go down. Picture 14 is in column 1, row 1, with its centre at (-488,
            // 208).
            const engine::Vec2 at{-640.f + cell / 2.f + static_cast<float>(k % columns) * cell + 8,
                                  360.f - cell / 2.f - static_cast<float>(k / columns) * cell - 8};
            engine::Object* o = engine::Object::Create("p", ui);
            o->transform.localPosition = {at.x, at.y, 0};
            o->AddComponent<engine::Image>(pictures[i])->size = {cell - 8.f, cell - 8.f};
            // The captured image is read in virtual coordinates, so each centre is converted here
            // and kept in the same order as the pictures.
            centres.push_back(engine::Screen::UiToVirtual(at));
        }
        std::vector<std::uint8_t> rgba;
        int w = 0, h = 0;
        ASSERT_TRUE(engine::Application::Get().Capture(rgba, w, h));
        for (std::size_t k = 0; k < centres.size(); ++k) {
            int lit = 0;
            // Takes 21 by 21 samples, 441 in all, three pixels apart. They reach 30 pixels from
            // the centre and so stay inside the picture, which is 88 wide.
            for (int dy = -30; dy <= 30; dy += 3)
                for (int dx = -30; dx <= 30; dx += 3) {
                    const int x = static_cast<int>(centres[k].x) + dx, y = static_cast<int>(centres[k].y) + dy;
                    // Rows follow one another with four bytes per pixel. The virtual point is used
                    // as a pixel position unchanged, so the capture must have the virtual
                    // resolution.
                    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
                    // The background is black, so a colour sum above 60 means something was drawn.
                    // A picture needs more than 40 such samples, roughly a tenth.
                    if (rgba[at] + rgba[at + 1] + rgba[at + 2] > 60) ++lit;
                }
            EXPECT_GT(lit, 40) << pictures[start + k] << " draws (almost) nothing";
        }
        // Saving is optional and switched on by the environment variable. It doesn't affect the
        // checks.
        if (const char* dir = std::getenv("TILLMART_ART_SHEETS"))
            engine::Application::Get().Screenshot(std::string(dir) + "/factory" + std::to_string(start / perSheet) + ".png");
    }
    if (const char* dir = std::getenv("TILLMART_ART_SHEETS")) {
        // The storage panel and a working machine with its queue, for a look by eye.
        engine::World::Get().Clear();
        engine::Object::Create("Main Camera")->AddComponent<engine::Camera2D>()->backgroundColor =
            engine::Color::Rgb255(120, 150, 90);
        LoadMission();
        EnterScene("Factory");
        // Mixes empty and filled materials so that the saved picture shows both cases.
        CommonObjectScript::arrayMaterials = {5, 0, 3, 2, 0, 0, 4, 0, 1};
        for (int e : {0, 2, 3, 6, 8, 1}) StorageController::checknewMaterial(e);
        FirstMachine()->transform().localPosition = {3, -1, 7};
        FirstMachine()->OrderProduct(*F::ProductInfo(7), 0);
        FirstMachine()->OpenMachinePopup();
        engine::Object* hud = engine::Object::Create("CommonObject");
        hud->AddComponent<engine::UiRoot>();
        engine::Templates::Instantiate(StorageController::templatePath, hud);
        // Gives the popup and the storage panel time to open before the picture is taken.
        Frames(30);
        engine::Application::Get().Screenshot(std::string(dir) + "/storage.png");
    }
    // The objects are cleared while the application is still running, and only then is it shut
    // down.
    engine::World::Get().Clear();
    engine::Application::Get().Shutdown();
}
