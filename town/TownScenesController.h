#pragma once
// The town's process-wide holder: the town tables and texts, which buildings are busy,
// the queue of result popups waiting for the player to enter the town, and the town
// tutorial's flag and step. Its object (template "Town/PrefabsConmon/TownScenesController")
// is made on the first town visit of a mission and reads the tables then; it lives until
// the mission map loads.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/LanguageDictionary.h"
#include "engine/Component.h"
#include "town/MaketResearchInforType.h"
#include "town/MaketResearchItem.h"
#include "town/MutilmediaInfomation.h"
#include "town/Technogy.h"

class TownScenesController : public engine::Component {
public:
    static inline const std::string templatePath = "Town/PrefabsConmon/TownScenesController";
    static inline const std::string objectName = "TownScenesController";
    static constexpr int buildingCount = 6;

    // One per building index (0 staff house .. 5 technology): its activity runs.
    static inline std::array<bool, buildingCount> townsBusy{};
    static inline bool isCreat = false;
    static inline bool isHelp = false;
    // The town tutorial's step (moved by the buildings and panels as the player does
    // what a step asks).
    static inline int countClickHelpPanel = 0;
    static inline std::vector<int> ListLevelIntroduce;
    static inline std::vector<std::string> ListTextIntroduce;
    static inline std::vector<MutilmediaInfomation> ListMutilmediaInfomation;
    static inline std::vector<::MaketResearchInforType> MaketResearchInforType;
    static inline std::vector<MaketResearchItem> ListMaketResearchItem;
    static inline std::vector<Technogy> ListTechnogyData;
    // Finished activities' result popups (object ids), oldest first, not shown yet.
    static inline std::deque<std::uint64_t> queuePopup;

    static inline LanguageDictionary languageTownsEN;
    static inline LanguageDictionary languageTownsVI;
    static inline LanguageDictionary languageTownsZH;
    // Points at languageTownsVI, languageTownsZH or languageTownsEN by the player's language.
    static inline LanguageDictionary* languageTowns = &languageTownsEN;

    // The three languages live in one file, "Town/XMLFile/LanguageTowns": each element's name
    // is the key, its first attribute the English text, its second the Vietnamese one,
    // its third the Chinese one.
    // Loaded once per process; every call re-points languageTowns.
    static void LoadLanguageTowns();
    // A town text in the player's language.
    static const std::string& Text(const std::string& key);

    // Reads the tables in their order and marks the holder made for this mission.
    static void Creat();
    static void ReadIntroduceLevel();
    static void SetIsHelp();
    static void ReadIntroduceText();
    // The campaign, research form and research option tables, with this mission's
    // boosters (13 raises the campaigns' ratios, 14 the research precisions).
    static void ReadActivityTables();
    static void ReadTechnogy();
    // percen capped at 100.
    static int SetPercent(int percen);
    // The technology record of an id (records are addressed by position), or null.
    static const Technogy* TechnogyOf(int id);

    // The holder's object of this mission, made when missing.
    static void Ensure();
    // Puts a finished activity's popup (inactive, kept across scenes) at the end of the queue.
    static void QueuePopup(engine::Object* popup);
    // The oldest waiting popup, taken out of the queue; null when none is left.
    static engine::Object* TakePopup();
    // "town.*": the holder, the buildings, timers and panels.
    static void DeclareState();

    void Awake() override;
    void Update() override;
};
