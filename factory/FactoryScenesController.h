#pragma once
// The factory's process-wide tables (machine types, products, places, tutorial texts),
// kept in statics so they outlive the factory scene, and the controller object that
// builds them and the given machines on the first factory visit of a mission.
#include <string>
#include <vector>

#include "core/LanguageDictionary.h"
#include "engine/Component.h"
#include "factory/MachineGiven.h"
#include "factory/MachineInfomation.h"
#include "factory/PositionMachine.h"
#include "factory/ProductForMachine.h"
#include "factory/ProductInfomation.h"

class MachineController;
class ProductData;

class FactoryScenesController : public engine::Component {
public:
    static inline const std::string templatePath = "Factory/CommonFactoryPrefabs/FactoryScenesController";
    static inline const std::string machineTemplatePrefix = "Factory/Machine/Machine";
    static constexpr int placeCount = 6;
    // The one mission whose given machines start broken (its tutorial is a repair).
    static constexpr int missionGivenBroken = 13;

    static inline LanguageDictionary factoryLanguageEN;
    static inline LanguageDictionary factoryLanguageVI;
    static inline LanguageDictionary factoryLanguageZH;
    // Points at factoryLanguageVI, factoryLanguageZH or factoryLanguageEN by the player's language.
    static inline LanguageDictionary* factoryLanguage = &factoryLanguageEN;

    // Entry [type − 1][place − 1].
    static inline std::vector<std::vector<PositionMachine>> LPositionMachine;
    static inline std::vector<int> ListLevelIntroduce;
    static inline std::vector<int> IDCreatMachine;
    // Level of each of the mission's machine records, by record position.
    static inline std::vector<int> ListQueue;
    static inline bool isChangeLevel = false;
    static inline std::vector<MachineInfomation> listMachineInfomation;
    static inline std::vector<ProductInfomation> listProductInformation;
    // For machine types 1–4 (entry type − 1), the mission's products that type makes.
    static inline std::vector<std::vector<ProductForMachine>> ListProductAllowedOfMachine;
    static inline std::vector<std::string> ListTextIntroduce;
    static inline bool isCreat = false;
    static inline bool isHelp = false;
    static inline std::vector<int> listUnlockByPlayer;
    static inline int IDBackGroundButton = 0;
    static inline std::vector<int> ListMachineHaved;
    static inline std::string nameClick;

    std::vector<ProductForMachine> ListProductOfMission;
    std::vector<std::string> levelNodeListIntroduce;
    std::vector<MachineGiven> listGiveMachine;
    MachineController* machineClone = nullptr;

    // Loads the factory texts once per process; every call re-points factoryLanguage.
    static void SetLaguage();
    // A factory text in the player's language.
    static const std::string& Text(const std::string& key);

    // The tables alone, without a mission (other areas read prices and recipes).
    static bool LoadTables();
    static const MachineInfomation* MachineInfo(int machineTypeId);
    static const ProductInfomation* ProductInfo(int productId);
    // A machine's price: the table price (booster 6 already applied), × 0.75 with PriceDrop.
    static int MachinePrice(int machineTypeId);
    // Position in the mission's (sorted) machine list of the record whose index (file
    // position) is recordIndex; -1 when there is none. The build popup knows records by
    // index, the machines and ListQueue by position.
    static int MachineRecordPosition(int recordIndex);
    // Floor position of a place for a machine type ((0, 0) when unknown).
    static engine::Vec2 PlacePosition(int machineTypeId, int place);

    // Forgets the mission's floor: machines destroyed, isCreat cleared, lists emptied.
    // Called when a mission starts or restarts.
    static void ResetMission();
    // "factory.*" with the machines and the storage.
    static void DeclareState();

    void Awake() override;

    // Creation steps, in the order Awake runs them.
    void ReadMachinePosition();
    void SetIsHelp();
    void SetLevelForMachine();
    void ReadMachineInformation();
    void ReadIntroduceText();
    void ReadProductInfor();
    void SetListProductOfMission();
    void SetProductForMachine(std::vector<ProductForMachine>& list);
    void SetDataListGivenMachine();
    void SetGivenMachine();
    MachineController* CreatGivenMachine(int iDMachine, int indextInList, int iDBackGroundButton, bool isFail);
};
