#include "app/InputRecorder.h"

#include <cstdio>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Time.h"

std::string InputRecorder::Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

bool InputRecorder::Open(const std::string& path, const std::vector<std::string>& header)
{
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) return false;
    for (const std::string& line : header) out_ << "# " << line << "\n";
    idle_ = 0;
    dt_ = -1;
    paused_ = engine::Application::Get().paused();
    return true;
}

void InputRecorder::FlushIdle()
{
    if (idle_ > 0) out_ << "frames " << idle_ << "\n";
    idle_ = 0;
}

void InputRecorder::FrameEnded()
{
    if (!out_.is_open()) return;
    const float dt = engine::Time::unscaledDeltaTime();
    const bool paused = engine::Application::Get().paused();
    const auto& events = engine::Input::frameEvents();
    if (dt == dt_ && paused == paused_ && events.empty()) {
        ++idle_;
        return;
    }
    FlushIdle();
    // The pause came in at this frame's input step; the replay sets it just before the frame.
    if (paused != paused_) out_ << (paused ? "pause" : "resume") << "\n";
    paused_ = paused;
    if (dt != dt_) out_ << "dt " << Number(dt) << "\n";
    dt_ = dt;
    for (const engine::InputEvent& e : events) {
        switch (e.kind) {
        case engine::InputEvent::Kind::Down: out_ << "down "; break;
        case engine::InputEvent::Kind::Move: out_ << "move "; break;
        case engine::InputEvent::Kind::Up: out_ << "up "; break;
        case engine::InputEvent::Kind::Key: {
            std::string quoted;
            for (char c : e.key) quoted += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
            out_ << "press \"" << quoted << "\"\n";
            continue;
        }
        }
        out_ << Number(e.position.x) << " " << Number(e.position.y) << "\n";
    }
    // The frame itself runs with the next idle ones.
    idle_ = 1;
    // A report is most wanted when the game crashes: keep the file up to the last input.
    out_.flush();
}

void InputRecorder::Command(const std::string& line)
{
    if (!out_.is_open()) return;
    FlushIdle();
    out_ << line << "\n";
}

void InputRecorder::Close()
{
    if (!out_.is_open()) return;
    FlushIdle();
    out_.close();
}
