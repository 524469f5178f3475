#pragma once
// The map's veil while a dialog waits (with or without its spinner).
#include "engine/Component.h"

class DialogLoading : public engine::Component {
public:
    bool isShow = false;

    void ShowLoading(bool showLoad);
    void HideLoading();
    // The veil of the map on screen, when there is one.
    static void HideMapLoading();
    static DialogLoading* Current();
};
