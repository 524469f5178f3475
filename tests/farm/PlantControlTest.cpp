/*
 * Plays the farm panel the way a player does: a mission is started, cells, slots and buttons are
 * tapped, game time is run, and then the cells, stock, money, camera and scene objects are read
 * back. A tap on a cell sets the panel's indexPopup and opens its frame, a tap on a slot acts on
 * that cell, and -1 means no frame is open. Cell data lives in the farm controller while the panel
 * draws it, so a test that edits a cell directly needs a redraw or some frames before it looks at
 * pictures. Money, diamonds, guide step and mission progress are statics that the tests write
 * directly.
 */
#include "core/PanelChangeDolarController.h"
#include "engine/Animator.h"
#include "engine/Audio.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Screen.h"
#include "farm/PopupImproveField.h"
#include "tests/farm/FarmFixture.h"

namespace {

// Cells are reached in two ways: by scene path for taps, which go through the input route, and by
// index in the panel's listObjects for reading what is drawn on them.
class PlantControlTest : public FarmFixture {
protected:
    static std::string CellPath(int i) { return "UI Root/PanelPlant/cell" + std::to_string(i); }
    static std::string SlotPath(int k) { return "UI Root/PanelPlant/KhungItem/Item" + std::to_string(k); }
    // Gives null both for a child that was never made and for one already marked destroyed, so a
    // plant removed by a tap counts as gone at once. A cell index outside the list throws from
    // at().
    static engine::Object* Child(int cell, const std::string& name)
    {
        engine::Transform* t = Panel()->listObjects.at(static_cast<std::size_t>(cell))->transform.Find(name);
        return t && !t->gameObject().isDestroyed() ? &t->gameObject() : nullptr;
    }
    static int CountAnimals(int cell)
    {
        int n = 0;
        // rfind with position 0 matches only at the start of the name, so "animal0" and "animal1"
        // count while other children such as "wattle" do not.
        for (engine::Transform* t : Panel()->listObjects.at(static_cast<std::size_t>(cell))->transform.children())
            if (t->gameObject().name().rfind("animal", 0) == 0 && !t->gameObject().isDestroyed()) ++n;
        return n;
    }
    static std::string SlotIcon(int k)
    {
        return engine::Object::Find(SlotPath(k) + "/Icon")->GetComponent<engine::Image>()->sprite();
    }
    // Follows the label without a null check, so it may be used only on a slot that has a price;
    // the shovel's slot has none.
    static std::string SlotPrice(int k)
    {
        return engine::Object::Find(SlotPath(k) + "/Price")->GetComponent<engine::Label>()->text;
    }
    // A missing frame counts as a hidden slot, but a frame without the asked Item would be a null
    // dereference, so k must name a slot that exists.
    static bool SlotShown(int k)
    {
        engine::Object* o = engine::Object::Find("UI Root/PanelPlant/KhungItem");
        return o && o->transform.Find("Item" + std::to_string(k))->gameObject().activeSelf();
    }
    // Looked up under the panel's own popup holder, which also works while the confirmation is
    // hidden; the tests rely on that to check that it is closed.
    static PopupImproveField* Popup()
    {
        engine::Transform* t = Panel()->panelPopup->transform.Find(PopupImproveField::objectName);
        return t->gameObject().GetComponent<PopupImproveField>();
    }
    // Replaces the cell's breed with one built for the cell's own level and asks for its redraw
    // through idNeedUpdate. The redraw comes with the next frame, so the caller can still change
    // the returned breed, which is the live cell and not a copy, before it is drawn.
    static Breed& Ripen(int i, int id)
    {
        FarmCenterScript* farm = FarmCenterScript::Current();
        Breed& b = Cell(i);
        b = Breed(id, farm->LevelOfCell(i), farm->RowOf(id), false, true);
        farm->idNeedUpdate = i;
        return b;
    }
};

TEST(ConvertIntToDays, ShowsHoursUpToADayThenDaysAndHours)
{
    // The language is a static shared with other tests. The checks below are EXPECTs, which do not
    // leave the test on failure, so the restore at the end is still reached.
    const std::string saved = VariableSystem::language;
    struct Case {
        int seconds;
        const char* vietnamese;
        const char* english;
        const char* chinese;
    };
    // One unit of the argument is shown as one hour, whatever the field is called: 50 is 2 × 24 +
    // 2, so "2 d 2 h". Zero and negative values give an empty text, and whole days keep the space
    // after the day word, as in "1 d " for 24.
    const Case cases[] = {
        {-3, "", "", ""},
        {0, "", "", ""},
        {1, "1 Giờ", "1 h", "1 小时"},
        {2, "2 Giờ", "2 h", "2 小时"},
        {23, "23 Giờ", "23 h", "23 小时"},
        {24, "1 Ngày ", "1 d ", "1 天 "},
        {25, "1 Ngày 1 Giờ", "1 d 1 h", "1 天 1 小时"},
        {47, "1 Ngày 23 Giờ", "1 d 23 h", "1 天 23 小时"},
        {48, "2 Ngày ", "2 d ", "2 天 "},
        {50, "2 Ngày 2 Giờ", "2 d 2 h", "2 天 2 小时"},
        {100, "4 Ngày 4 Giờ", "4 d 4 h", "4 天 4 小时"},
    };
    for (const Case& c : cases) {
        VariableSystem::language = "Vietnamese";
        EXPECT_EQ(PlantControlScript::ConvertIntToDays(c.seconds), c.vietnamese) << c.seconds;
        VariableSystem::language = "English";
        EXPECT_EQ(PlantControlScript::ConvertIntToDays(c.seconds), c.english) << c.seconds;
        VariableSystem::language = "Chinese";
        EXPECT_EQ(PlantControlScript::ConvertIntToDays(c.seconds), c.chinese) << c.seconds;
    }
    VariableSystem::language = saved;
}

TEST_F(PlantControlTest, PanelStartsIdleAndDrawsCellsByAreaLevelWithLockedCellsAtLevelZero)
{
    FarmMission m;
    // Each entry is the area, its number of open cells and its level. Area 1 starts at cell 0,
    // area 2 at cell 12 and area 3 at cell 18, so with two open fields cell 2 is the first locked
    // one and draws level 0.
    m.fields = {{1, 2, 3}, {2, 1, 2}, {3, 1, 1}};
    Start(m);
    PlantControlScript* plant = Panel();
    ASSERT_NE(plant, nullptr);
    ASSERT_EQ(plant->listObjects.size(), 22u);
    EXPECT_EQ(plant->indexPopup, -1);
    EXPECT_EQ(PlantControlScript::CellIndexOf("cell17"), 17);
    // A name without a number after "cell" gives -1, the same value that stands for no open frame.
    EXPECT_EQ(PlantControlScript::CellIndexOf("cellx"), -1);
    auto sprite = [&](int i) { return plant->listObjects[static_cast<std::size_t>(i)]->GetComponent<engine::Image>()->sprite(); };
    EXPECT_EQ(sprite(0), "Farm/Images/dat3");
    EXPECT_EQ(sprite(2), "Farm/Images/dat0");
    EXPECT_EQ(sprite(12), "Farm/Images/chuong2-0");
    EXPECT_EQ(sprite(13), "Farm/Images/chuong0-0");
    EXPECT_EQ(sprite(18), "Farm/Images/chuongca1");
    EXPECT_EQ(sprite(19), "Farm/Images/chuongca0");
    EXPECT_TRUE(Child(12, "wattle")->activeSelf());
    EXPECT_FALSE(Child(13, "wattle")->activeSelf());
    // The checks above compare names only and would pass for a picture that is not there, so a few
    // of the names are also looked up as files.
    for (const char* path : {"Farm/Images/dat3", "Farm/Images/chuong2-1", "Farm/Images/chuongca0"})
        EXPECT_TRUE(engine::Resources::Exists(path, {".svg"})) << path;
}

TEST_F(PlantControlTest, PlantingTakesTheDiscountedPriceAndTooLittleMoneyOpensTheExchange)
{
    MissionPowerUp::PriceDrop = true;
    Start({});
    ASSERT_TRUE(Tap(CellPath(1)));
    EXPECT_EQ(Panel()->indexPopup, 1);
    // The fields offer wheat and tomato, in id order.
    EXPECT_TRUE(SlotShown(0));
    EXPECT_TRUE(SlotShown(1));
    EXPECT_FALSE(SlotShown(2));
    EXPECT_EQ(SlotIcon(0), "Farm/Icon/1.wheat");
    EXPECT_EQ(SlotIcon(1), "Farm/Icon/2.tomato");
    const int tomatoPrice = Breed::DiscountedPrice(28);
    EXPECT_EQ(SlotPrice(1), std::to_string(tomatoPrice));
    EXPECT_EQ(Panel()->lastCameraStop(), (engine::Vec2{0, -75}));
    EXPECT_EQ(Panel()->lastCameraSteps(), 20);

    // Five short of the price, so the exchange must ask for exactly 5 and the money must stay
    // untouched.
    CommonObjectScript::dollar = tomatoPrice - 5;
    ASSERT_TRUE(Tap(SlotPath(1)));
    EXPECT_EQ(Cell(1).idBreed, 0) << "nothing is planted on credit";
    EXPECT_EQ(CommonObjectScript::dollar, tomatoPrice - 5);
    engine::Object* exchange = engine::Object::Find("CommonObject/PanelChangeDolar");
    ASSERT_NE(exchange, nullptr);
    EXPECT_EQ(exchange->GetComponent<PanelChangeDolarController>()->coinNeed, 5);
    EXPECT_TRUE(CommonObjectScript::Current()->isOpennew);
    EXPECT_EQ(Panel()->indexPopup, -1) << "the refused slot closes the frame too";

    // The exchange is put away by hand, flag and panel both, and half a second lets the planting
    // frame finish closing before the cell is tapped again.
    CommonObjectScript::dollar = 100;
    CommonObjectScript::Current()->isOpennew = false;
    exchange->SetActive(false);
    Run(0.5f);
    ASSERT_TRUE(Tap(CellPath(1)));
    ASSERT_EQ(Panel()->indexPopup, 1);
    ASSERT_TRUE(Tap(SlotPath(1)));
    // Slots count from 0 and breeds from 1, so slot 1 plants breed 2.
    EXPECT_EQ(Cell(1).idBreed, 2);
    EXPECT_EQ(Cell(1).stage, 1);
    // The cell keeps the price paid after the discount, not the base price of 28; the shovel's
    // refund is worked out from this field.
    EXPECT_EQ(Cell(1).price, tomatoPrice);
    EXPECT_EQ(Cell(1).Yield, 3);
    EXPECT_EQ(CommonObjectScript::dollar, 100 - tomatoPrice);
    EXPECT_EQ(Panel()->indexPopup, -1);
    EXPECT_NE(Child(1, "plant"), nullptr);
}

TEST_F(PlantControlTest, ASlotThePlayerCannotPayForClosesTheFrameAndOpensTheExchangeForTheShortfall)
{
    struct Case {
        int money;
        int slot;
    };
    Start({});
    const int tomato = Breed::DiscountedPrice(28);
    // The last case is a single coin short: with tomato - 1 in hand the exchange must ask for 1.
    // With no money it must ask for the slot's whole price.
    const Case cases[] = {{0, 0}, {0, 1}, {tomato - 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "money " << c.money << ", slot " << c.slot);
        ASSERT_TRUE(Tap(CellPath(0)));
        ASSERT_EQ(Panel()->indexPopup, 0);
        const int price = std::stoi(SlotPrice(c.slot));
        ASSERT_GT(price, c.money);
        // Set after the frame has opened, so the refusal has to come from the money held when the
        // slot is touched.
        CommonObjectScript::dollar = c.money;
        ASSERT_TRUE(Tap(SlotPath(c.slot)));
        EXPECT_EQ(Panel()->indexPopup, -1);
        Run(0.5f);
        EXPECT_FALSE(Panel()->KhungItem->activeSelf()) << "the frame is closed";
        EXPECT_EQ(Cell(0).idBreed, 0);
        EXPECT_EQ(CommonObjectScript::dollar, c.money);
        engine::Object* exchange = engine::Object::Find("CommonObject/PanelChangeDolar");
        ASSERT_NE(exchange, nullptr);
        EXPECT_EQ(exchange->GetComponent<PanelChangeDolarController>()->coinNeed, price - c.money);
        // The exchange must be gone before the next case, or its taps and its coinNeed check would
        // start from this case's panel.
        exchange->GetComponent<PanelChangeDolarController>()->CancelButton_Click();
        Run(1);
        ASSERT_FALSE(exchange->activeSelf());
    }
}

TEST_F(PlantControlTest, APlantedCellOffersOnlyTheShovelWhichGivesBackThirtyPercent)
{
    Start({});
    CommonObjectScript::dollar = 500;
    Cell(2) = Breed(1);
    Cell(2).setData(1, FarmCenterScript::Current()->RowOf(1));
    // Thirty percent of 35 is 10.5 and the fraction is dropped, so 500 becomes 510.
    Cell(2).price = 35;
    ASSERT_TRUE(Tap(CellPath(2)));
    EXPECT_TRUE(SlotShown(0));
    EXPECT_FALSE(SlotShown(1));
    EXPECT_EQ(SlotIcon(0), PlantControlScript::MaterialPicture("xeng"));
    EXPECT_FALSE(engine::Object::Find(SlotPath(0) + "/Price"));
    EXPECT_TRUE(Panel()->frame_timer->activeSelf());
    ASSERT_TRUE(Tap(SlotPath(0)));
    EXPECT_EQ(CommonObjectScript::dollar, 510);
    EXPECT_EQ(Cell(2).idBreed, 0);
    EXPECT_FALSE(Panel()->frame_timer->activeSelf());
    EXPECT_EQ(Panel()->indexPopup, -1);
}

TEST_F(PlantControlTest, TheTimerShowsTheTimeLeftAndTheFrameClosesWhenTheCellRipens)
{
    Start({});
    Breed& b = Cell(0);
    b = Breed(1);
    b.setData(1, FarmCenterScript::Current()->RowOf(1));
    // Growth time counts up towards its maximum, which leaves 3.5 here. The label drops the
    // fraction and shows 3, and the half keeps the few frames spent on the tap from changing that
    // number. Running 3.6 then passes the end of growth.
    b.timeGrowUp = b.maxtimeGrowUp - 3.5f;
    b.stage = 2;
    ASSERT_TRUE(Tap(CellPath(0)));
    const engine::Label* label = Panel()->TransformsOfTimer[1]->gameObject().GetComponent<engine::Label>();
    EXPECT_EQ(label->text, "3 Giờ");
    Run(3.6f);
    EXPECT_EQ(Cell(0).stage, 3);
    EXPECT_EQ(Panel()->indexPopup, -1);
    EXPECT_FALSE(Panel()->frame_timer->activeSelf());
}

TEST_F(PlantControlTest, TouchingARipeCellHarvestsItIntoTheStockOnce)
{
    FarmMission m;
    m.breeds = {{2, 1}, {5, 0}};
    Start(m);
    EXPECT_EQ(Cell(0).stage, 3);
    const int yield = Cell(0).Yield;
    // The ticker keeps the warning it shows; the queued ripe notice is withdrawn.
    WarningTextView::ResetQueue();
    WarningTextView shown("staff", 3);
    WarningTextView ripe("ripe", 8);
    ASSERT_TRUE(Tap(CellPath(0)));
    EXPECT_EQ(Cell(0).idBreed, 0);
    // Materials count from 0 while breeds count from 1, so breed 2 lands in entry 1.
    EXPECT_EQ(CommonObjectScript::arrayMaterials[1], yield);
    EXPECT_EQ(MissionData::farmDataMission.breedsFarm[0].currentNumber, 1);
    EXPECT_EQ(MissionData::farmDataMission.harvestField.currentNumber, 1);
    EXPECT_EQ(StorageController::memoryMaterial[0], 1);
    EXPECT_FALSE(WarningQueued(8));
    EXPECT_EQ(Child(0, "plant"), nullptr);
    EXPECT_NE(engine::Object::Find("UI Root/PanelPlant/PlantingOb/2.tomato"), nullptr);
    EXPECT_NE(engine::Object::Find("UI Root/PanelPlant/PlantingOb/HarvestPlant"), nullptr);
    // The stock was already credited at the touch. Letting the flying icons arrive checks that
    // their arrival does not add the yield a second time.
    Run(3);
    EXPECT_EQ(engine::Object::Find("UI Root/PanelPlant/PlantingOb/HarvestPlant"), nullptr) << "icons arrive and go";
    EXPECT_EQ(CommonObjectScript::arrayMaterials[1], yield);
}

TEST_F(PlantControlTest, BoosterSevenInTheFarmHarvestsAtTheNextRedrawAndCountsOnce)
{
    DialogShop::BoughtItem[7] = true;
    Start({});
    Breed& b = Cell(3);
    b = Breed(1);
    b.setData(1, FarmCenterScript::Current()->RowOf(1));
    const int yield = b.Yield;
    // Only 0.05 is left to grow, so the cell ripens within the 0.2 run below and is harvested
    // without a tap.
    b.timeGrowUp = b.maxtimeGrowUp - 0.05f;
    b.stage = 2;
    Run(0.2f);
    EXPECT_EQ(Cell(3).idBreed, 0);
    EXPECT_EQ(CommonObjectScript::arrayMaterials[0], yield);
    EXPECT_EQ(MissionData::farmDataMission.harvestField.currentNumber, 1);
    // Another second of redraws must find the cell empty and add nothing more.
    Run(1);
    EXPECT_EQ(CommonObjectScript::arrayMaterials[0], yield);
}

TEST_F(PlantControlTest, TouchingASickCellCuresItForFreeAndRepeatedTouchesKeepTheCountdown)
{
    Start({});
    CommonObjectScript::dollar = 300;
    Breed& b = Cell(1);
    b = Breed(2);
    b.setData(1, FarmCenterScript::Current()->RowOf(2));
    b.status = "sick";
    // Writing the status alone draws nothing; this asks the panel to redraw cell 1 in the next
    // frame, which adds the "Thuoc" child and darkens the plant.
    FarmCenterScript::Current()->idNeedUpdate = 1;
    Frame();
    ASSERT_NE(Child(1, "Thuoc"), nullptr);
    EXPECT_EQ(Child(1, "Thuoc")->transform.localPosition, (engine::Vec3{0, -40, 0}));
    const engine::Color tint = Child(1, "plant")->GetComponent<engine::Image>()->color();
    EXPECT_EQ(tint, engine::Color::Rgb255(111, 111, 111));
    WarningTextView shown("staff", 3);
    WarningTextView sick("sick", 5);

    ASSERT_TRUE(Tap(CellPath(1)));
    EXPECT_EQ(Cell(1).status, "sick_fix");
    EXPECT_EQ(Panel()->indexPopup, -1) << "a cure opens no frame";
    EXPECT_FALSE(WarningQueued(5));
    EXPECT_EQ(CommonObjectScript::dollar, 300);
    Run(2);
    ASSERT_TRUE(Tap(CellPath(1)));
    EXPECT_EQ(Cell(1).status, "sick_fix");
    // Two seconds into the cure less than 3.1 may remain. If the second tap restarted the
    // countdown, this check would fail, and the 3.2 run below would be too short to reach
    // "normal".
    EXPECT_LT(Cell(1).timeHealing, 3.1f);
    Run(3.2f);
    EXPECT_EQ(Cell(1).status, "normal");
    Frame();
    // The cure hides this child but does not destroy it, so the lookup still returns an object.
    EXPECT_FALSE(Child(1, "Thuoc")->activeSelf());
    EXPECT_EQ(Child(1, "plant")->GetComponent<engine::Image>()->color(), (engine::Color{1, 1, 1, 1}));
    ASSERT_TRUE(Tap(CellPath(1)));
    EXPECT_EQ(Panel()->indexPopup, 1);
    // A second touch on the same cell closes its frame.
    ASSERT_TRUE(Tap(CellPath(1)));
    EXPECT_EQ(Panel()->indexPopup, -1);
}

TEST_F(PlantControlTest, ASpeedUpCostsOneDiamondAndRipensTheCellHalfASecondLater)
{
    Start({});
    Breed& b = Cell(0);
    b = Breed(1);
    b.setData(1, FarmCenterScript::Current()->RowOf(1));
    VariableSystem::diamond = 2;
    ASSERT_TRUE(Tap(CellPath(0)));
    ASSERT_TRUE(Tap("UI Root/PanelPlant/FrameTimer/Main/Faster"));
    EXPECT_EQ(VariableSystem::diamond, 1);
    EXPECT_EQ(Panel()->indexPopup, -1);
    EXPECT_NE(engine::Object::Find("UI Root/PanelPlant/PlantingOb/DiamondEffect"), nullptr);
    // The ripening belongs to the controller: leaving the farm does not stop it.
    LoadScene("Factory");
    // Just past the half second of delay, and spent in another scene.
    Run(0.6f);
    EXPECT_EQ(Cell(0).stage, 3);

    LoadScene("Farm");
    Cell(1) = Breed(1);
    Cell(1).setData(1, FarmCenterScript::Current()->RowOf(1));
    VariableSystem::diamond = 0;
    ASSERT_TRUE(Tap(CellPath(1)));
    ASSERT_TRUE(Tap("UI Root/PanelPlant/FrameTimer/Main/Faster"));
    // Twice the speed-up's delay, so a ripening started without payment would have shown by now.
    Run(1);
    EXPECT_EQ(Cell(1).stage, 1) << "no diamond, no speed-up";
}

TEST_F(PlantControlTest, LockedCellsOpenForOneDiamondFromMissionEight)
{
    FarmMission m;
    m.mission = 7;
    m.fields = {{1, 2, 1}, {2, 1, 1}};
    Start(m);
    ASSERT_TRUE(Tap(CellPath(5)));
    engine::Object* note = engine::Object::Find("UI Root/PanelPlant/PlantingOb/textShow");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->transform.Find("Main/Label2")->gameObject().GetComponent<engine::Label>()->text, "Đang khóa");
    EXPECT_FALSE(Popup()->gameObject().activeSelf());
    EXPECT_FALSE(FarmCenterScript::Current()->isOpenCells[5]);

    // The second mission needs a clean start: without this the first mission's scene, its progress
    // counts and its queued warnings would carry over.
    engine::World::Get().Clear();
    MissionData::farmDataMission = FarmDataMission{};
    WarningTextView::ResetQueue();
    m.mission = 8;
    Start(m);
    // Ponds open no cell in this mission: they stay locked.
    ASSERT_TRUE(Tap(CellPath(20)));
    note = engine::Object::Find("UI Root/PanelPlant/PlantingOb/textShow");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->transform.Find("Main/Label2")->gameObject().GetComponent<engine::Label>()->text,
              "Không được mở khóa !");

    VariableSystem::diamond = 3;
    ASSERT_TRUE(Tap(CellPath(5)));
    ASSERT_TRUE(Popup()->gameObject().activeSelf());
    EXPECT_TRUE(CommonObjectScript::isViewPoppup);
    EXPECT_EQ(Popup()->labels[2]->text, "1");
    // The confirmation gets time to finish opening before its button is tapped, and the same time
    // to close afterwards.
    Run(0.4f);
    ASSERT_TRUE(Tap("UI Root/PanelPlant/PanelPopup/PopupConfirmFarm/Main/BtnOK"));
    Run(0.4f);
    EXPECT_EQ(VariableSystem::diamond, 2);
    EXPECT_TRUE(FarmCenterScript::Current()->isOpenCells[5]);
    // Two fields were open from the start and the bought one makes three, so an opened cell also
    // counts towards the mission's field goal.
    EXPECT_EQ(MissionData::farmDataMission.fieldFarms[0].currentNumber, 3);
    EXPECT_FALSE(Popup()->gameObject().activeSelf());
    EXPECT_FALSE(CommonObjectScript::isViewPoppup);
    EXPECT_EQ(Panel()->listObjects[5]->GetComponent<engine::Image>()->sprite(), "Farm/Images/dat1");

    // Without diamonds the confirmation closes and nothing opens.
    VariableSystem::diamond = 0;
    ASSERT_TRUE(Tap(CellPath(6)));
    Run(0.4f);
    ASSERT_TRUE(Tap("UI Root/PanelPlant/PanelPopup/PopupConfirmFarm/Main/BtnOK"));
    Run(0.4f);
    EXPECT_FALSE(FarmCenterScript::Current()->isOpenCells[6]);
    EXPECT_FALSE(Popup()->gameObject().activeSelf());

    // Back closes a shown confirmation.
    ASSERT_TRUE(Tap(CellPath(7)));
    Run(0.4f);
    // The key has to be fed between BeginFrame and CommitFrame to belong to the frame that is then
    // stepped by hand.
    engine::Input::BeginFrame();
    engine::Input::FeedKey("Escape");
    engine::Input::CommitFrame();
    engine::Time::Advance(1.f / 60);
    engine::World::Get().Frame();
    Run(0.4f);
    EXPECT_FALSE(Popup()->gameObject().activeSelf());
}

TEST_F(PlantControlTest, PensShowOneAnimalPerTwoUnitsOfYieldUpToFour)
{
    Start({});
    struct Case {
        int yield, figures;
    };
    // Half the yield, rounded down and capped at four: 1 gives 0, 7 gives 3, and 10 would give 5
    // but stays at 4.
    for (const Case c : {Case{1, 0}, Case{4, 2}, Case{7, 3}, Case{10, 4}}) {
        Breed& b = Cell(12);
        b = Breed(5);
        b.setData(1, FarmCenterScript::Current()->RowOf(5));
        b.Yield = c.yield;
        Panel()->UpdateImgCell(12);
        EXPECT_EQ(CountAnimals(12), c.figures) << c.yield;
        // The pen is emptied, redrawn and given a frame, so that figures from this case are not
        // counted in the next one.
        Cell(12) = Breed();
        Panel()->UpdateImgCell(12);
        Frame();
    }
    Breed& fish = Ripen(18, 8);
    // Changed before the redraw that Ripen asked for, so the pond is drawn with 4 / 2 = 2 figures,
    // animal0 and animal1.
    fish.Yield = 4;
    Frame();
    ASSERT_NE(Child(18, "animal1"), nullptr);
    EXPECT_EQ(Child(18, "animal1")->transform.localPosition, (engine::Vec3{0, 16, 0}));
    EXPECT_TRUE(Child(18, "animal0")->GetComponent<engine::Animator>()->IsInState("stage2"));
}

TEST_F(PlantControlTest, DuringMissionThreesTutorialOnlyPenTwelveAnswersAndOnlyAtItsSteps)
{
    FarmMission m;
    m.mission = 3;
    m.tutorial = true;
    Start(m);
    ASSERT_TRUE(CommonObjectScript::isGuide);
    // Steps 2 and 6 accept pen 12 while 1 and 3 refuse it; field 0 is refused at each of them.
    for (int step : {1, 2, 3, 6}) {
        CommonObjectScript::indexGuide = step;
        // The handler is called directly, so the answer does not depend on what the guide draws
        // over the cell.
        Panel()->Cell_Click(0);
        EXPECT_EQ(Panel()->indexPopup, -1) << step;
        Panel()->Cell_Click(12);
        const bool accepted = step == 2 || step == 6;
        EXPECT_EQ(Panel()->indexPopup, accepted ? 12 : -1) << step;
        // Reset by hand, since an accepted click leaves 12 behind and the next step's checks
        // expect to start from no open frame.
        Panel()->indexPopup = -1;
    }
    // The background touch is ignored during a tutorial.
    Panel()->indexPopup = 12;
    Panel()->BG_Click();
    EXPECT_EQ(Panel()->indexPopup, 12);
}

TEST_F(PlantControlTest, BackgroundTouchAndResumeCloseTheFrame)
{
    Start({});
    ASSERT_TRUE(Tap(CellPath(0)));
    EXPECT_EQ(Panel()->indexPopup, 0);
    // An empty patch of grass left of the fields.
    TapAt(engine::Screen::UiToVirtual({-560, -150}));
    EXPECT_EQ(Panel()->indexPopup, -1);
    EXPECT_EQ(Panel()->lastCameraStop(), (engine::Vec2{0, 0}));
    // The way back to the centre takes 10 camera steps, half of the 20 used when a frame opens.
    EXPECT_EQ(Panel()->lastCameraSteps(), 10);
    ASSERT_TRUE(Tap(CellPath(12)));
    EXPECT_EQ(Panel()->indexPopup, 12);
    EXPECT_EQ(Panel()->lastCameraStop(), (engine::Vec2{130, 150}));
    // A pause followed by a resume, as when the player leaves the game and returns, must leave no
    // frame open.
    engine::World::Get().ApplicationPause(true);
    engine::World::Get().ApplicationPause(false);
    EXPECT_EQ(Panel()->indexPopup, -1);
}

} // namespace
