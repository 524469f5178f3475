#pragma once
#include <cstdint>
// The store controller ("ShopCenter", tagged "ShopObject"): the three counters' queues and
// employees, the arrival schedule, sales, employee problems and training. One controller
// runs for the whole mission in every area scene, so customers keep coming while the
// player is elsewhere; a copy brought by a later scene removes itself.
#include <array>
#include <string>
#include <vector>

#include "core/ProductData.h"
#include "core/StaffData.h"
#include "engine/Component.h"
#include "engine/Xml.h"
#include "store/Customer.h"
#include "store/Staff.h"

class CommonObjectScript;

class ShopCenterScript : public engine::Component {
public:
    static constexpr int rows = 3;
    static constexpr int columns = 5;
    static inline const std::string tag = "ShopObject";
    static inline const std::string objectName = "ShopCenter";
    static inline const std::string templatePath = "Shop/ShopCenter";
    static inline const std::string staffTablePath = "Town/XMLFile/ElementStaff";
    static constexpr float trainingSeconds = 48;
    static constexpr float healingSeconds = 3;

    static inline int bonusCustomer = 0;  // customers owed
    static inline int maxCustomer = 0;
    static inline bool isAddCustomer = false;  // spawn the owed customers at once
    static inline bool isNeedWarning = false;  // flash the store button

    std::array<std::array<Customer, columns>, rows> cusDatas{};
    std::array<Staff, rows> staffDatas{};
    int numberOfStaff = 0;
    std::array<StaffData, 4> listStaffsinShop{};
    std::array<bool, 4> isOpenStaffs{};
    std::array<ProductData, 16> productDatas{};
    static const std::array<int, 16> priceCakes;

    float countTime = 0;
    float valpercent = 1;
    float maxTimeOfMission = 0;  // the mission's length in days
    float countTimeBonusCus = 0;
    std::vector<int> availableRow;
    Customer cus;
    std::vector<int> tempDataRandomProduct;
    int totalNumberRequest = 0;
    bool isUsingItemWeather = false;
    bool isCanSick = false;
    std::array<bool, rows> changeStaffs{};
    std::string textStaff, textProduct;
    std::string valuePrefabs = "Farm/AddValue";

    engine::XmlDocument dataElement;
    engine::XmlNode data;  // the staff element of the selected type
    float countTimeTraining = 0;
    int indexTraining = -1;
    int speed = 0, health = 0, mental = 0, percent = 0;

    // The mission's common object, by id: it can go (back to the map) while this
    // controller still runs its last frame.
    std::uint64_t commonObject = 0;

    // The running controller of the mission, or null.
    static ShopCenterScript* Current();
    // The store's fields in the state dump, with their resets.
    static void DeclareState();

    bool CreateCustomer(int typeCus);
    int randomProduct();
    void isCompleteService(int row, int star, int money, bool isBonus);
    bool isAvailableService(int row) const;
    std::string getStatementAvailable(int row);
    bool checkBonusFromWeatherItem() const;
    static int getNumberCustomer();
    static void getBonueResearch(int percentBonus);
    static void getAchievement(int index);

    // Employees (called by the staff house and the store floor).
    void AddStaff(int level, int speedValue, int healthValue, int mentalValue, int percentValue, int type);
    void Training(int type, int speedValue, int healthValue, int mentalValue, int percentValue);
    void Upgrade();
    // Selects the staff element of a type for getValue; false when the table lacks it.
    bool SelectStaffType(int type);
    int getValue(const std::string& attribute, int level);
    // Hiring price of the selected type at a level, and its training price from a level.
    int HirePrice(int level);
    int TrainingPrice(int level);
    // The player touched an employee with a problem: recovery starts.
    bool StartFix(int row);
    // Firing: the counter and its queue are emptied; waiting customers leave without paying.
    void RemoveStaff(int row);
    // Empties every place of a row.
    void ClearRow(int row);
    int CountInRow(int row) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // One frame of the store's rules (Update calls it with the frame time).
    void Step(float dt);

private:
    void StartFirstPart();
    void StartSecondPart();
    void HireStaffOfMission();
    void ServeOwedCustomers(float dt);
    void RunSchedule(float dt);
    void RunTraining(float dt);
    void RunRecovery(int row, float dt);
    void RunCounter(int row, float dt);
    void Sale(int row);
    void RunTutorialCustomer();
    float DueSeconds() const;
    bool isStoreShown() const;
    CommonObjectScript* Common();
    StaffData* MissionStaffRecord(int type);
    ProductData* MissionProductRecord(int index);

    bool discarded_ = false;
    bool firstPartDone_ = false;
};
