#pragma once
// Where network routines run: the audio player when it exists (it lives for the whole run),
// otherwise a kept object of our own, so that answers outlive the screen that asked.
namespace engine { class Component; }

class SocialRoutines {
public:
    static engine::Component* Host();
};
