// The engine base opens only what a backend library registered: a program linked without
// one gets a clear line and carries on (silent sound) or refuses to start, never a crash.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Backends.h"
#include "engine/Log.h"
#include "engine/World.h"

using namespace engine;

namespace {

// Empties one registration for the scope of a test and puts it back after.
template <class F> class Unlinked {
public:
    // Keeps a reference, so the slot must outlive this object. A move alone does not promise to
    // leave the slot empty, hence the explicit null.
    explicit Unlinked(F& slot) : slot_(slot), saved_(std::move(slot)) { slot_ = nullptr; }
    // Runs on an early return from a failed ASSERT too, so later tests find the registration
    // again.
    ~Unlinked() { slot_ = std::move(saved_); }

private:
    F& slot_;
    F saved_;
};

} // namespace

// Removes one registration per case and expects Init to return false with exactly one new error
// that names the missing part.
TEST(Backends, AStartWithoutTheBackendItNeedsFailsWithOneLine)
{
    Log::SetQuiet(true);
    struct Case {
        const char* name;
        bool headless;
        // Which registrations the case empties. The canvas case leaves the headless backend in
        // place, so the start gets past that and fails on the canvas.
        bool clearWindow, clearHeadless, clearCanvas;
        const char* logged;
    };
    const Case cases[] = {
        {"no headless backend", true, false, true, false, "no headless backend linked"},
        {"no offscreen canvas", true, false, false, true, "no offscreen canvas linked"},
        {"no window backend", false, true, false, false, "no window backend linked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Copied, not moved, because the slots a case does not clear must stay usable during Init.
        Backends::BackendMaker window = Backends::window(), headless = Backends::headless();
        Backends::CanvasMaker canvas = Backends::offscreenCanvas();
        if (c.clearWindow) Backends::window() = nullptr;
        if (c.clearHeadless) Backends::headless() = nullptr;
        if (c.clearCanvas) Backends::offscreenCanvas() = nullptr;
        const int errors = Log::Count(Log::Level::Error);
        ApplicationConfig config;
        config.headless = c.headless;
        EXPECT_FALSE(Application::Get().Init(config));
        EXPECT_EQ(Log::Count(Log::Level::Error), errors + 1);
        EXPECT_NE(Log::LastLine().find(c.logged), std::string::npos) << Log::LastLine();
        // Put back before the next case, which must miss nothing but its own part. The checks
        // above are EXPECTs, so a failed one still reaches these lines.
        Backends::window() = std::move(window);
        Backends::headless() = std::move(headless);
        Backends::offscreenCanvas() = std::move(canvas);
    }

    // With everything back, the same start works.
    ApplicationConfig headless;
    headless.headless = true;
    ASSERT_TRUE(Application::Get().Init(headless));
    Application::Get().Shutdown();
    Log::SetQuiet(false);
}

// A real device is asked for with Init(false), but without a maker Audio turns silent after one
// warning, and Play still returns a valid voice.
TEST(Backends, SoundWithoutADeviceBackendIsSilent)
{
    Log::SetQuiet(true);
    {
        // Lives in an inner block, so the device maker is registered again before the world is
        // cleared.
        Unlinked<Backends::AudioMaker> noDevice(Backends::audioDevice());
        const int warnings = Log::Count(Log::Level::Warning);
        Audio::Init(false);
        EXPECT_TRUE(Audio::IsSilent());
        EXPECT_EQ(Log::Count(Log::Level::Warning), warnings + 1);
        EXPECT_NE(Log::LastLine().find("no audio backend linked"), std::string::npos) << Log::LastLine();
        EXPECT_GE(Audio::Play("Click 1"), 0);
        Audio::Shutdown();
    }
    World::Get().Clear();
    Log::SetQuiet(false);
}

TEST(Backends, ScreenshotWithoutAPictureWriterIsRefused)
{
    Log::SetQuiet(true);
    ApplicationConfig headless;
    headless.headless = true;
    // The application has to be running, so that the refused screenshot can be put down to the
    // missing writer.
    ASSERT_TRUE(Application::Get().Init(headless));
    {
        Unlinked<Backends::PngWriter> noWriter(Backends::pngWriter());
        EXPECT_FALSE(Application::Get().Screenshot("never-written.png"));
        EXPECT_NE(Log::LastLine().find("no picture writer linked"), std::string::npos) << Log::LastLine();
    }
    Application::Get().Shutdown();
    Log::SetQuiet(false);
}
