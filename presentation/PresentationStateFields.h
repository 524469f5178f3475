#pragma once
// Exposes the audio switches and the playing instances to the state registry:
//   audio.soundEnable, audio.musicEnable (writes switch every instance off or on and store
//   the switch, as the settings buttons do), audio.instances (names of the live instance
//   objects, read only).
void RegisterPresentationStateFields();
