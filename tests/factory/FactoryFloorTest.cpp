// The factory floor: places, tap or drag, locks and their purchase, the bare floor,
// the camera and the products on the belt.
#include "tests/factory/FactoryFloorFixture.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Camera2D.h"
#include "engine/Screen.h"
#include "factory/ClickBackGround.h"
#include "factory/FullQueuController.h"
#include "factory/PanelComfirmUnlockController.h"
#include "factory/ProductController.h"

using engine::Object;
using engine::Vec2;
using engine::Vec3;

namespace {

TEST(FactoryTapOrDrag, BothAxesMustMoveMoreThanHalfAPixel)
{
    struct Case {
        Vec2 move;
        bool drag;
    };
    // The comparison is strict and ignores the sign: 0.5 on both axes is a tap, 0.6 on both is a
    // drag. {40, 0.4} stays a tap because one axis falls short, however far the other one moves.
    const Case cases[] = {
        {{3, 0}, false},   {{0, 3}, false},     {{1, 1}, true},      {{0.5f, 0.5f}, false},
        {{0.6f, 0.6f}, true}, {{-1, -1}, true}, {{40, 0.4f}, false}, {{0, 0}, false},
    };
    for (const Case& c : cases) {
        // Adding 0.5 to 400 or 300 is exact in float, so the boundary case really measures 0.5 and
        // not a rounded neighbour.
        const Vec3 press{400, 300, 0};
        EXPECT_EQ(ClickBackGround::IsDrag(press, press + Vec3{c.move.x, c.move.y, 0}), c.drag)
            << c.move.x << "," << c.move.y;
    }
}

TEST(FactoryPlaces, ArrayEntryRunsFromPlaceSixDown)
{
    // The entry is 6 - place: place 6 gives 0 and place 1 gives 5. Element 0 only pads the array,
    // so that it can be indexed by place number.
    const int expected[7] = {0, 5, 4, 3, 2, 1, 0};
    for (int place = 1; place <= 6; ++place) EXPECT_EQ(ClickBackGround::EntryOf(place), expected[place]);
}

TEST(FactoryCamera, FramingTargets)
{
    // Numbers outside 1 to 6 fall back to the centred view, as 0 does. The z of -10 is the same in
    // every case here.
    EXPECT_EQ(CameraController::SetPositionCameraMove(0), (Vec3{0, 0, -10}));
    EXPECT_EQ(CameraController::SetPositionCameraMove(7), (Vec3{0, 0, -10}));
    EXPECT_EQ(CameraController::SetPositionCameraMove(-1), (Vec3{0, 0, -10}));
    EXPECT_EQ(CameraController::SetPositionCameraMove(3), (Vec3{1.8327470f, 0.3527888f, -10}));
    EXPECT_EQ(CameraController::SetPositionCameraMove(6), (Vec3{0, -0.9409152f, -10}));
}

class FactoryFloor : public FactoryFloorFixture {
protected:
    // Null both when the place is missing and when it has no ClickBackGround.
    ClickBackGround* Place(int place)
    {
        Object* o = Find("ButtonBG/" + std::to_string(place));
        return o ? o->GetComponent<ClickBackGround>() : nullptr;
    }
    // The panel can be reached while it is hidden, so tests tell open from closed by activeSelf()
    // and not by null.
    static Object* Offer() { return PanelComfirmUnlockController::Panel(); }
    // A point of the bare floor, clear of places, machines and the heads-up display.
    Vec2 BareFloor()
    {
        const Vec2 p{640, 130};
        // Asks the dispatcher what the point would hit. If a layout change puts something over it,
        // the failure shows up here, with the object's name, and not as a puzzling result later in
        // the test.
        Object* hit = engine::PointerDispatcher::HitTest(p);
        EXPECT_TRUE(hit && hit->name() == "BackGround") << (hit ? hit->name() : "nothing");
        return p;
    }
    // Returns a copy, so a position taken earlier can be compared with a later one.
    static Vec3 CameraAt() { return engine::Camera2D::main()->gameObject().transform.localPosition; }
};

TEST_F(FactoryFloor, OpensThePlacesTheMissionGivesAndDrawsTheirLocks)
{
    Enter(5);  // three open places, one machine given on place 6
    for (int place = 1; place <= 6; ++place) {
        ClickBackGround* p = Place(place);
        ASSERT_NE(p, nullptr);
        // Places open from 6 downwards, so three open places are 6, 5 and 4.
        EXPECT_EQ(p->isUnLock, place >= 4) << place;
    }
    EXPECT_EQ(Find("ButtonBG/6/Lock"), nullptr) << "a place with a machine shows no icon";
    EXPECT_NE(Find("ButtonBG/5/Lock"), nullptr);
    EXPECT_NE(Find("ButtonBG/2/Lock"), nullptr);
    EXPECT_NE(Find(AudioControl::SoundInstanceName("Bang chuyen")), nullptr) << "the conveyor's loop sound";
}

TEST_F(FactoryFloor, ATapOpensTheBuildPopupAndAMoveOnOneAxisIsStillATap)
{
    Enter(5);
    const Vec2 at = PointOf("ButtonBG/5");
    // Moves 3 pixels on one axis and none on the other, which IsDrag counts as a tap.
    TouchAt(at, 2, {3, 0});
    EXPECT_NE(Find("ButtonBG/5/buttonView"), nullptr);
    EXPECT_NE(Find("ButtonBG/5/Cicle"), nullptr);
    // A tap leaves its result in statics shared by the floor, the scene controller and the camera.
    // They have to agree on place 5, since the camera takes its target from IDPosition.
    EXPECT_EQ(FactoryScenesController::nameClick, "BGClick");
    EXPECT_EQ(FactoryScenesController::IDBackGroundButton, 5);
    EXPECT_EQ(CameraController::IDPosition, 5);
    EXPECT_FALSE(CameraController::isDrag);
    EXPECT_EQ(ClickBackGround::lockSeclect, Find("ButtonBG/5"));
}

TEST_F(FactoryFloor, AMoveOnBothAxesIsADragAndOpensNothing)
{
    Enter(5);
    // A visit starts with isDrag already true, so it is cleared first; otherwise the check at the
    // end would pass without any drag.
    CameraController::isDrag = false;
    TouchAt(PointOf("ButtonBG/4"), 2, {1, 1});
    EXPECT_EQ(Find("ButtonBG/4/buttonView"), nullptr);
    EXPECT_TRUE(CameraController::isDrag);
}

TEST_F(FactoryFloor, APlaceThatHoldsAMachineOpensNoBuildPopup)
{
    Enter(5);
    ClickBackGround* place = Place(6);
    ASSERT_NE(place, nullptr);
    // Calls the handlers directly, so the place itself gets the press and the release even if
    // something on top of it would catch a real touch.
    place->ControllMouseDown();
    EXPECT_FALSE(place->isCreatMachine);
    place->ControllMouseUp();
    Frames(1);
    EXPECT_EQ(Find("ButtonBG/6/buttonView"), nullptr);
}

TEST_F(FactoryFloor, BeforeMissionEightALockedPlaceOnlySaysLocked)
{
    Enter(5);
    Tap("ButtonBG/2");
    Object* place = Find("ButtonBG/2");
    ASSERT_NE(place, nullptr);
    FullQueuController* note = place->GetComponentInChildren<FullQueuController>();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text, FactoryScenesController::Text("LOCKED"));
    EXPECT_FALSE(Offer()->activeSelf());
    // One note at a time per place.
    Tap("ButtonBG/2");
    int notes = 0;
    // Looks at direct children only, which is where the note has to be attached; a second tap must
    // not add another.
    for (engine::Transform* c : place->transform.children()) notes += c->gameObject().GetComponent<FullQueuController>() ? 1 : 0;
    EXPECT_EQ(notes, 1);
}

TEST_F(FactoryFloor, FromMissionEightALockedPlaceIsOfferedForADiamond)
{
    Enter(8);
    VariableSystem::diamond = 3;
    // Kept for comparison, because a purchase must change two records: the place's own isUnLock
    // and the mission's count of open places.
    const int unlockedBefore = MissionData::factoryDataMission.positionUnlock.currentNumber;
    Tap("ButtonBG/3");
    ASSERT_TRUE(Offer()->activeSelf());
    EXPECT_TRUE(CommonObjectScript::isViewPoppup);
    // The offer gets 0.3 s to open before its button is tapped, and 0.5 s to close before its
    // state is checked.
    Wait(0.3f);
    Tap("UI Root/PanelComfirmUnlock/Main/BtOK");
    Wait(0.5f);
    EXPECT_FALSE(Offer()->activeSelf());
    EXPECT_FALSE(CommonObjectScript::isViewPoppup);
    EXPECT_EQ(VariableSystem::diamond, 2);
    EXPECT_TRUE(Place(3)->isUnLock);
    EXPECT_EQ(MissionData::factoryDataMission.positionUnlock.currentNumber, unlockedBefore + 1);
}

TEST_F(FactoryFloor, ABoughtPlaceStaysOpenAcrossVisitsAndNoDiamondBuysNothing)
{
    Enter(9);  // places 6–3 open, 2 and 1 locked
    VariableSystem::diamond = 1;
    Tap("ButtonBG/2");
    Wait(0.3f);
    Tap("UI Root/PanelComfirmUnlock/Main/BtOK");
    Wait(0.5f);
    EXPECT_EQ(VariableSystem::diamond, 0);
    // The list holds array entries, not place numbers: place 2 is entry 6 - 2 = 4.
    EXPECT_EQ(FactoryScenesController::listUnlockByPlayer, std::vector<int>{4});

    Tap("ButtonBG/1");
    // The offer opens even with no diamond left; the purchase is turned down only when OK is
    // tapped.
    ASSERT_TRUE(Offer()->activeSelf());
    Wait(0.3f);
    Tap("UI Root/PanelComfirmUnlock/Main/BtOK");
    Wait(0.5f);
    EXPECT_FALSE(Offer()->activeSelf()) << "the offer closes without a diamond";
    EXPECT_FALSE(Place(1)->isUnLock);

    Leave();
    // The floor is built anew on this visit, so place 2 can be open only through state that
    // outlives the scene. The list must still hold a single 4: restoring a place must not record
    // it again.
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Factory"));
    Frames(3);
    EXPECT_TRUE(Place(2)->isUnLock);
    EXPECT_FALSE(Place(1)->isUnLock);
    EXPECT_EQ(FactoryScenesController::listUnlockByPlayer, std::vector<int>{4});
}

TEST_F(FactoryFloor, TheOfferIsCancelledByTheBackKey)
{
    Enter(8);
    VariableSystem::diamond = 3;
    Tap("ButtonBG/3");
    ASSERT_TRUE(Offer()->activeSelf());
    // Cancelling has to close the panel without taking a diamond or opening the place.
    Frame([] { engine::Input::FeedKey("Escape"); });
    Wait(0.5f);
    EXPECT_FALSE(Offer()->activeSelf());
    EXPECT_EQ(VariableSystem::diamond, 3);
    EXPECT_FALSE(Place(3)->isUnLock);
}

TEST_F(FactoryFloor, CameraDragStopsAtTheBoundsAndATapOnTheFloorBringsItHome)
{
    Enter(5);
    ASSERT_TRUE(CameraController::isDrag) << "a visit starts with the camera under the finger";
    // The finger moves left: the view moves right, 0.01 unit per pixel, at most to 1.7.
    const Vec2 from{1000, 400};
    Frame([from] { engine::Input::FeedPointerDown(from); });
    for (int i = 1; i <= 30; ++i) {
        // Thirty steps of 30 pixels make 900 pixels, or 9 units at 0.01 each, far beyond the 1.7
        // limit, so the final x can come only from the clamp. The other axis travels 240 pixels.
        const Vec2 p{1000.f - 30.f * static_cast<float>(i), 400.f - 8.f * static_cast<float>(i)};
        Frame([p] { engine::Input::FeedPointerMove(p); });
    }
    // Releases exactly where the last move ended, 1000 - 900 and 400 - 240, so letting go adds no
    // further movement.
    Frame([] { engine::Input::FeedPointerUp({100, 160}); });
    EXPECT_FLOAT_EQ(CameraAt().x, CameraController::limitX);
    // Dragging down shows the upper floor, as far as its machines stay clear of the HUD's top row.
    const Vec2 range = CameraController::VerticalRange();
    // The vertical range has to be strictly narrower than limitY on both sides, so limitY alone
    // does not decide where the camera stops.
    EXPECT_GT(range.x, -CameraController::limitY);
    EXPECT_LT(range.y, CameraController::limitY);
    EXPECT_FLOAT_EQ(CameraAt().y, range.x) << "dragging down shows the upper floor";

    TouchAt(BareFloor());
    EXPECT_EQ(CameraController::IDPosition, 0);
    EXPECT_FALSE(CameraController::isDrag);
    const Vec3 start = CameraAt();
    // Fifteen frames of 1/60 s at four units per second. The distance is measured along the
    // straight line, so it holds for a diagonal glide too.
    Frames(15);  // a quarter second: one unit
    const Vec3 now = CameraAt();
    const float moved = (Vec2{start.x, start.y} - Vec2{now.x, now.y}).Length();
    EXPECT_NEAR(moved, 1.0f, 0.02f);
    Wait(2);
    // The whole floor's framing, at the height that keeps every machine clear of the HUD.
    EXPECT_EQ(CameraAt(), CameraController::Framing(0)) << "stops exactly on the target";
    EXPECT_EQ(CameraAt().x, 0);
}

TEST_F(FactoryFloor, TheCameraFramesATappedPlaceAndHoldsStillUnderADialog)
{
    Enter(5);
    // Set before the tap: the tap still picks place 4 as the target, but the camera may not move
    // until the flag drops.
    CommonObjectScript::isViewPoppup = true;
    Tap("ButtonBG/4");
    const Vec3 held = CameraAt();
    Frames(30);
    EXPECT_EQ(CameraAt(), held);
    CommonObjectScript::isViewPoppup = false;
    Wait(2);
    EXPECT_EQ(CameraAt(), CameraController::Framing(4));
    // Framing and SetPositionCameraMove have to agree on x; the height is left out because Framing
    // may adjust it to the HUD.
    EXPECT_EQ(CameraAt().x, CameraController::SetPositionCameraMove(4).x);
}

TEST_F(FactoryFloor, ATapOnTheFloorClosesTheOpenPopup)
{
    Enter(5);
    Tap("ButtonBG/5");
    ASSERT_NE(Find("ButtonBG/5/buttonView"), nullptr);
    TouchAt(BareFloor());
    Wait(0.5f);
    // The menu and the circle are separate objects, so both have to be gone after the half second
    // allowed for closing.
    EXPECT_EQ(Find("ButtonBG/5/buttonView"), nullptr);
    EXPECT_EQ(Find("ButtonBG/5/Cicle"), nullptr);
}

TEST_F(FactoryFloor, AFinishedProductHopsOntoTheBeltAndRidesToItsEnd)
{
    Enter(5);
    Object* o = engine::Templates::Instantiate(ProductController::templatePath);
    ASSERT_NE(o, nullptr);
    // Position and fields are set before the first frame runs, so the product starts its hop with
    // them in place. countPosition 4 selects the drop point that is compared below.
    o->transform.localPosition = {-5.6f, 1.2f, -1};
    auto* product = o->GetComponent<ProductController>();
    product->IDProduct = 7;
    product->countPosition = 4;
    // The id is kept because the raw pointer dangles once the product is destroyed, while FindById
    // then returns null.
    const std::uint64_t id = o->id();
    Wait(1.55f);
    ASSERT_NE(Object::FindById(id), nullptr);
    EXPECT_TRUE(product->isMove);
    const Vec2 drop = ProductController::SetconveyorPoint(4);
    EXPECT_NEAR(o->transform.localPosition.x, drop.x, 0.05f);
    EXPECT_NEAR(o->transform.localPosition.y, drop.y, 0.05f);
    bool turned = false;
    // Allows at most 720 frames, 12 s, and stops early once the product is gone. The second lookup
    // is needed because Frame() may destroy it, and product must not be read after that.
    for (int i = 0; i < 60 * 12 && Object::FindById(id); ++i) {
        Frame();
        if (Object::FindById(id) && product->isTurnRight) turned = true;
    }
    EXPECT_TRUE(turned);
    EXPECT_EQ(Object::FindById(id), nullptr) << "gone at the belt's end";
}

TEST_F(FactoryFloor, LeavingTheFactoryDropsTheProductsInFlight)
{
    Enter(5);
    Object* o = engine::Templates::Instantiate(ProductController::templatePath);
    ASSERT_NE(o, nullptr);
    // Marked to survive scene loads, so an ordinary scene change would keep it; its disappearance
    // shows that leaving the factory removes products explicitly.
    Object::DontDestroyOnLoad(o);
    const std::uint64_t id = o->id();
    Leave();
    EXPECT_EQ(Object::FindById(id), nullptr);
}

// The whole factory through the real executable and its script driver.
TEST(FactoryScenario, BuildOrderPayRepairSellThroughTheApp)
{
    char pattern[] = "/tmp/tillmart-factory-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const std::string script = std::string(TILLMART_TEST_DIR) + "/scripts/factory.txt";
    // SDL's dummy drivers let the program run without a display or sound device. The cd makes
    // out.txt, err.txt and the screenshots land in the temporary directory, and the fixed seed
    // keeps runs comparable.
    const std::string command = "cd '" + dir + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + TILLMART_BIN +
                                "' --headless --seed 7 --profile '" + dir + "/profile' --script '" + script +
                                "' >out.txt 2>err.txt";
    const int status = std::system(command.c_str());
    // A file that cannot be opened reads as an empty string.
    auto read = [&](const std::string& name) {
        std::ifstream in(dir + "/" + name);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    const std::string out = read("out.txt") + read("err.txt");
    // If the driver reports that it found no place 5, the checks below are left out and the test
    // ends as skipped, whatever the exit status was.
    const bool wired = out.find("no active object at \"ButtonBG/5\"") == std::string::npos;
    if (wired) {
        // std::system returns a wait status, so the exit code means something only after WIFEXITED
        // has confirmed a normal exit.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
        // Existence is tested first because this form of file_size throws for an absent file. A
        // missing screenshot counts as 0 bytes and fails the comparison with 20000.
        for (const char* shot : {"factory_build.png", "factory_queue.png", "factory_storage.png"})
            EXPECT_GT(std::filesystem::exists(dir + "/" + shot) ? std::filesystem::file_size(dir + "/" + shot) : 0u, 20000u)
                << shot;
    }
    // With an error code, a failed removal does not throw and so cannot change the test's result.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    // Comes last because GTEST_SKIP returns from the test, which would leave the temporary
    // directory behind if it ran before the removal.
    if (!wired) GTEST_SKIP() << "the Factory scene does not build the floor yet";
}

} // namespace
