#pragma once
// Start-up loading bar: fills over a second of unscaled time with a percentage label,
// then loads the next scene asynchronously.
#include <memory>
#include <string>

#include "engine/Component.h"

namespace engine {
class Label;
class ProgressBar;
struct AsyncOperation;
}

class LoadingBarFill : public engine::Component {
public:
    LoadingBarFill(engine::ProgressBar* bar, engine::Label* label, std::string nextScene, float seconds = 1)
        : bar_(bar), label_(label), nextScene_(std::move(nextScene)), seconds_(seconds)
    {
    }
    void Update() override;

private:
    engine::ProgressBar* bar_;
    engine::Label* label_;
    std::string nextScene_;
    float seconds_;
    float elapsed_ = 0;
    int shownPercent_ = -1;
    std::shared_ptr<engine::AsyncOperation> load_;
};
