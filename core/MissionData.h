#pragma once
// The loaded mission definition (one mission at a time). The records double as the
// mission's live progress: areas write their current counters while it runs, and
// restarting a mission reloads the file to reset them.
#include "core/FactoryDataMission.h"
#include "core/FarmDataMission.h"
#include "core/NewItem.h"
#include "core/ReadXML.h"
#include "core/ShopDataMission.h"
#include "core/StarMission.h"
#include "core/TargetCommon.h"
#include "core/TownDataMission.h"

#include <string>
#include <vector>

class MissionData {
public:
    static TargetCommon targetCommon;
    static StarMission starMission;
    static FarmDataMission farmDataMission;
    static FactoryDataMission factoryDataMission;
    static ShopDataMission shopDataMission;
    static TownDataMission townDataMission;
    static std::vector<NewItem> itemsInNew;
    static std::string tip_en;
    static std::string tip_vi;
    static std::string tip_zh;
    static ReadXML readXML;

    // Loads "Mission/DataMission<level>" and replaces every record. A missing or
    // damaged file logs one error naming the file and what is wrong, leaves the
    // previous mission in place and returns false (see LastError). A level below 1
    // changes nothing and returns false.
    static bool READ_XML(int level);
    // The same from text; `source` names the file in errors.
    static bool ReadMissionText(const std::string& text, const std::string& source);
    // Why the last load failed; empty after a success.
    static const std::string& LastError();
    // The task list's tip line in the player's language ("Mẹo: ", "提示：" or "Tip: " and
    // its text); empty when the mission has no tip.
    static std::string TipForLanguage();
    // The loaded records as one section "mission", with the record and field names of the code:
    //   mission.targetCommon.<field>, mission.starMission.twoStar|threeStar|reward,
    //   mission.farmDataMission.isCanSick|fieldFarms.i.<field>|breedsFarm.i.<field>|harvestField|harvestCage,
    //   mission.factoryDataMission.<field>|positionUnlock.<field>|machinedatas.i.<field>,
    //   mission.shopDataMission.<field>|listProducts.i.<field>,
    //   mission.townDataMission.<field>|targetTraning.<field>|staffsData.i.<field>,
    //   mission.itemsInNew.i.type|id|level, mission.tip_en, mission.tip_vi, mission.tip_zh.
    // Every number, flag, id list and text is writable except `index` and the new-item list
    // (list lengths are fixed by the file). The records are replaced by each load.
    static void DeclareState();
    static std::string ResourcePath(int level);

private:
    static bool Apply(const ReadXML& reader, const std::string& source);
    static bool Fail(const std::string& message);

    static std::string lastError;
};
