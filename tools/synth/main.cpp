// synth: renders sound recipes to WAV files so they can be listened to and checked.
//   synth [--data DIR] [-o OUT.wav] CLIP_NAME_OR_RECIPE.json
//   synth [--data DIR] --all OUTDIR      every recipe of <data>/Audio
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/AudioClip.h"
#include "engine/Resources.h"
#include "engine/Synth.h"

namespace {

int Usage()
{
    std::fprintf(stderr,
                 "usage: synth [--data DIR] [-o OUT.wav] CLIP_NAME|RECIPE.json\n"
                 "       synth [--data DIR] --all OUTDIR\n");
    // 2 marks a wrong command line, apart from the 1 that main returns when a render fails.
    return 2;
}

// Parses one recipe, renders it and saves the WAV. A failure is reported on stderr and returned as
// false instead of ending the program, so a run over many recipes can go on.
bool RenderFile(const std::filesystem::path& recipePath, const std::filesystem::path& out)
{
    std::ifstream in(recipePath, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "synth: cannot read %s\n", recipePath.c_str());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto recipe = engine::Synth::Parse(text.str(), recipePath.stem().string(), &error);
    if (!recipe) {
        std::fprintf(stderr, "synth: %s: %s\n", recipePath.c_str(), error.c_str());
        return false;
    }
    engine::AudioClip clip = engine::Synth::Render(*recipe);
    if (!clip.SaveWav(out.string())) {
        std::fprintf(stderr, "synth: cannot write %s\n", out.c_str());
        return false;
    }
    // The peak is shown against 32767, the 16-bit maximum, so a peak of 16384 prints as 50.0%.
    std::printf("%s: %.3f s, %d ch, peak %.1f%%%s\n", out.c_str(), clip.Duration(), clip.channels,
                clip.Peak() * 100.0 / 32767.0, clip.loop ? ", loop" : "");
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::string data = TILLMART_DATA_DIR, out, input, allDir;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--data" && i + 1 < argc) {
            data = argv[++i];
        } else if (a == "-o" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--all" && i + 1 < argc) {
            // An option given last, without its value, fails the count test and falls through to
            // the usage message.
            allDir = argv[++i];
        } else if (!a.empty() && a[0] == '-') {
            return Usage();
        } else {
            input = a;
        }
    }
    namespace fs = std::filesystem;
    // With --all, any single input and -o are ignored.
    if (!allDir.empty()) {
        fs::create_directories(allDir);
        bool ok = true;
        // RenderFile stands before "&& ok" so that one failed recipe does not short-circuit the
        // rest; the exit status still reports it.
        for (auto& entry : fs::directory_iterator(fs::path(data) / "Audio"))
            if (entry.path().extension() == ".json")
                ok = RenderFile(entry.path(), fs::path(allDir) / (entry.path().stem().string() + ".wav")) && ok;
        return ok ? 0 : 1;
    }
    if (input.empty()) return Usage();
    fs::path recipe = input;
    // The extension decides: a .json argument is used as a path as it stands.
    if (recipe.extension() != ".json") {
        // A clip name: look it up the way the game does.
        engine::Resources::SetDataFolder(data);
        std::string resolved = engine::Resources::Resolve(engine::AudioClip::ResourcePath(input), {".json"});
        if (resolved.empty()) {
            std::fprintf(stderr, "synth: no recipe for clip \"%s\" in %s\n", input.c_str(), data.c_str());
            return 1;
        }
        recipe = resolved;
    }
    // Only the stem is kept, so sounds/pop.json becomes pop.wav in the working directory.
    if (out.empty()) out = recipe.stem().string() + ".wav";
    return RenderFile(recipe, out) ? 0 : 1;
}
