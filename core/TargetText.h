#pragma once
// The wording of the loaded mission's targets, one line per target, shared by the
// briefing and the in-mission task list so both say the same. Words come from the
// mission texts (MissionTexts), numbers from the records' getTarget.
#include <string>
#include <vector>

class ItemAbstract;
class TargetCommon;
class FieldFarm;
class BreedFarm;
class HarverstFarm;
class PositionUnLockInData;
class MachineInData;
class ProductData;
class TownDataMission;

class TargetText {
public:
    struct Row {
        // The record the row follows, with its typeShow set for this row.
        ItemAbstract* item = nullptr;
        int typeShow = 0;
        std::string text;
        // The number to reach when it is an amount (not a level); 0 otherwise.
        long long amount = 0;
    };

    // Every target of the loaded mission that is set, in the briefing's order.
    static std::vector<Row> Rows();

    // One line per record; the record's typeShow picks its target.
    static std::string TargetMission(const TargetCommon& item);
    static std::string Field(const FieldFarm& item);
    static std::string Breed(const BreedFarm& item);
    // type 0 crops ("fields"), 1 animals ("barns").
    static std::string BreedComon(const HarverstFarm& item, int type);
    static std::string MarchineUnlockPosition(const PositionUnLockInData& item);
    static std::string Marchine(const MachineInData& item);
    static std::string Product(const ProductData& item);
    // type 0 products made, 1 products sold, 2 sold with a weather gift.
    static std::string ProductComon(const ItemAbstract& item, int type);
    // type 0 training (count, then level), 1 lottery spins.
    static std::string TownData(const TownDataMission& town, int type);

    // What a target of amount asks for each day of days, rounded up; 0 without days.
    static long long PerDay(long long amount, int days);

private:
    static std::string Word(const std::string& key);
    // key at position type - first of keys, the first one when out of range.
    static std::string Pick(const std::vector<std::string>& keys, int type, int first);
};
