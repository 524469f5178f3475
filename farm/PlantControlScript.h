#pragma once
#include <cstdint>
// The farm's plot panel ("UI Root/PanelPlant"): draws the 22 cells from the farm
// controller and turns touches into the farm's actions — planting for money, digging
// up for a partial refund, curing, harvesting into the material stock, opening a locked
// cell or ripening one at once for a diamond. Rebuilt with every farm scene; the state
// that matters stays in the controller.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/ReadXML.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Animator;
class Image;
class Label;
class ProgressBar;
}
class FarmCenterScript;
class CommonObjectScript;

class PlantControlScript : public engine::Component {
public:
    static inline const std::string layoutPath = "Farm/XMLFile/FrameItem";
    static inline const std::string addValuePrefabs = "Farm/AddValue";
    static inline const std::string harvestPrefabs = "Farm/HarvestPlant";
    static inline const std::string healPrefabs = "Farm/Thuoc";
    static inline const std::string plantPrefabs = "Farm/Breed/Plant";
    static inline const std::string animalPrefabsFolder = "Farm/Breed/";
    static inline const std::string diamondPrefabs = "Farm/DiamondEffect";
    static inline const std::string cellPicturesFolder = "Farm/Images/";

    std::vector<engine::Object*> listObjects;  // the cells, in index order ("cell" + index)
    engine::Object* KhungItem = nullptr;
    engine::Animator* animatorKhungitem = nullptr;
    // Frame background, then per slot k: the slot, its icon, coin mark, price label and backing.
    std::vector<engine::Transform*> transformOfListItem;
    engine::Object* PlantingOb = nullptr;
    engine::Object* frame_timer = nullptr;
    std::vector<engine::Transform*> TransformsOfTimer;  // fill bar, time label
    engine::Object* panelPopup = nullptr;
    engine::Object* guide_farm = nullptr;
    // The farm camera's scripted glide (the camera sets it); null leaves the view alone.
    std::function<void(engine::Vec2 stop, int maxStep)> cameraScript;
    FarmCenterScript* farmCenter = nullptr;
    // The farm controller goes with its mission (a new mission started from the farm)
    // while this panel may still run a frame: never keep a pointer to a deleted one.
    void TakeFarm();
    void ForgetGoneFarm();

    int indexPopup = -1;
    int nindex = 0;
    int timeShow = 0;
    ReadXML frameItemDataXML;
    std::array<std::array<int, 2>, 4> positionAnimal{{{-13, -35}, {-65, -8}, {31, -10}, {-13, 11}}};
    std::array<std::array<int, 2>, 4> positionAnimal2{{{-16, 0}, {0, 16}, {0, -16}, {16, 0}}};
    float countTime = 0;
    int countTempTime = 0;
    int tempValue = 0;
    std::array<std::string, 3> tempNames{"dat", "chuong", "chuongca"};
    bool isVN = false;

    // The panel of the loaded farm scene, or null.
    static PlantControlScript* Current();
    // Seconds as the player reads them: "1 Giờ", "2 Ngày 2 Giờ", …
    static std::string ConvertIntToDays(int seconds);
    // Picture of a material by its name ("2.tomato", "xeng"); the farm's own icon when
    // the factory's sheet lacks it.
    static std::string MaterialPicture(const std::string& name);
    // Cell index from a cell object's name (digits from position 4 on); −1 when none.
    static int CellIndexOf(const std::string& objectName);

    void Cell_Click(int cell);
    void Item_click(int item);
    void Faster_Click();
    void BG_Click();

    void UpdateImgAllCell();
    void UpdateImgCell(int i);
    void getDataBreed();
    void ShowFrame_Timer();
    void CollapseFrame_Timer();
    void createHeal(int i, bool animate);
    void create_Plant(int i, const std::string& name, int stage);
    void create_Animal(int i, const std::string& name, int stage, int number, bool isAdd);
    void CreateAnimationHarvest(const std::string& name, int number, int index);
    void CreateAnimationAddValue(const std::string& name, const std::string& text, bool isShowImg, int index);
    void CreateAnimationDiamond(int value);
    bool checkPlant(const std::string& name) const;
    // Tells the farm tutorial the player did what its step asked.
    void NextGuideText();
    // Step of the farm tutorial; the guide sets it, otherwise the common object's step.
    std::function<int()> guideStep;

    // Whether the planting frame is shown on a cell.
    bool isFrameOpen() const { return indexPopup >= 0; }
    // Last glide asked of the camera (stop, steps); steps 0 before any.
    engine::Vec2 lastCameraStop() const { return lastCameraStop_; }
    int lastCameraSteps() const { return lastCameraSteps_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void FindParts();
    bool AcceptGuideTouch(int cell);
    bool AcceptGuideStep(std::initializer_list<std::pair<int, int>> missionSteps);
    int GuideStep() const;
    void ShowLocked(int cell);
    void Cure(int cell);
    void Harvest(int cell, bool byTouch);
    void OpenFrame(int cell);
    void CloseFrame();
    void CloseFrameAndTimer();
    void MoveCamera(int cell);
    void MoveCameraTo(engine::Vec2 stop, int steps);
    void PlayCellSound(int cell);
    void ShowTextAtCell(const std::string& text, int cell);
    void SickDisplay(int i, engine::Object& figure, const std::string& breedName);
    void AmbientSounds(float dt);
    void RefreshTimer();
    void CloseOnBackOrEnd();
    engine::Vec3 CellPosition(int index) const;
    float FrameHalfWidth() const;
    // Where a plot lies on screen (virtual pixels): its frame keeps clear of it.
    engine::Rect CellArea(int index) const;
    engine::Vec3 KeepOnScreen(engine::Vec3 local, float halfWidth) const;
    engine::Vec3 HudTarget(const std::string& path, engine::Vec3 fallback) const;
    CommonObjectScript* Common() const;
    class PopupImproveField* Popup() const;

    engine::Vec2 lastCameraStop_;
    int lastCameraSteps_ = 0;

private:
    std::uint64_t farmObjectId_ = 0;
};
