#pragma once
// The common object's template "Common/CommonObject" (a layout file): the heads-up display (weekday and
// days-left frame with the clock bar, money, diamonds, star bar, the weather frame with its
// moving icon) and the eight HUD buttons in the order the script expects (City, Shop,
// Factory, Farm, Pause, Diamond, Task, Storage), then the hidden Result button and the
// panels the buttons open. Each area scene instantiates it; only the first copy of a
// mission stays. Register makes its behaviours known to the layout loader.
class CommonObjectTemplate {
public:
    static void Register();
};
