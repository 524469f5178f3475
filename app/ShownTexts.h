#pragma once
// "texts" of the state dump: every text on screen right now, UI labels and bitmap-font
// labels alike, with the path of its object, so a script can check what a player reads.
class ShownTexts {
public:
    static void DeclareState();
};
