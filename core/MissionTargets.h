#pragma once
// The targets of the loaded mission, one entry per target row, in the briefing's order,
// each with the words of its row and a key that finds its record again after the mission
// file has been read anew (a restart replaces every record).
#include <string>
#include <vector>

class ItemAbstract;

class MissionTargets {
public:
    struct Target {
        ItemAbstract* item = nullptr;
        int typeShow = 0;   // 1: the record's number target, 0: its level target
        std::string key;    // "field.0", "machine.2", "target", ...
        std::string text;   // the row's words, without the leading "- "
    };

    static std::vector<Target> List();
    // The key of a record of the loaded mission; empty for anything else.
    static std::string Key(const ItemAbstract* item);
    // The record of a key, or null when the loaded mission has none.
    static ItemAbstract* Find(const std::string& key);
};
