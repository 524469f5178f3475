#pragma once
// What this library adds to Backends: the window, the mixer, the offscreen canvas of
// headless runs and the picture writer. Declared without SDL types so the program
// that registers them needs no SDL headers.
#include <memory>
#include <string>

namespace engine {

class AudioBackend;
class Backend;

void RegisterSdlBackends();

std::unique_ptr<Backend> MakeSdlBackend();
// The SDL_mixer backend; null when no audio device could be opened (reason in *error).
std::unique_ptr<AudioBackend> MakeSdlAudioBackend(std::string* error);

} // namespace engine
