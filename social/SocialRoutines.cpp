/*
 * Picks the component that network routines run on, looking afresh at each call, so a fallback
 * host made earlier gives way to the audio player once that exists.
 */
#include "social/SocialRoutines.h"

#include "engine/Component.h"
#include "engine/Object.h"
#include "presentation/AudioControl.h"

namespace {
constexpr const char* kName = "SocialRoutines";
class RoutineHost : public engine::Component {};
} // namespace

engine::Component* SocialRoutines::Host()
{
    if (AudioControl* audio = AudioControl::Instance()) return audio;
    if (engine::Object* o = engine::Object::Find(kName))
        if (auto* host = o->GetComponent<RoutineHost>()) return host;
    engine::Object* o = engine::Object::Create(kName);
    engine::Object::DontDestroyOnLoad(o);
    return o->AddComponent<RoutineHost>();
}
