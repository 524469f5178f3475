#pragma once
// Writes what the player did as a driver script (--record FILE): every frame's time and
// the pointer, keys and pause/resume that frame saw. Replayed headless with the same seed
// the game runs the same frames with the same input and ends in the same state.
#include <fstream>
#include <string>
#include <vector>

class InputRecorder {
public:
    // header: comment lines written first (seed, options); false when FILE cannot be opened.
    bool Open(const std::string& path, const std::vector<std::string>& header);
    // After each frame: reads engine::Input, the frame time and the pause state.
    void FrameEnded();
    // A driver command that happened between frames (a mission start), written in place.
    void Command(const std::string& line);
    // Writes the idle frames still counted; the file is complete after this.
    void Close();
    bool open() const { return out_.is_open(); }

    // Text of a number that reads back as the same float.
    static std::string Number(float value);

private:
    void FlushIdle();

    std::ofstream out_;
    long idle_ = 0;  // frames without input not yet written
    float dt_ = -1;  // frame time last written
    bool paused_ = false;
};
