#include "app/LoadingBarFill.h"

#include <algorithm>

#include "engine/Label.h"
#include "engine/ProgressBar.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

void LoadingBarFill::Update()
{
    if (load_) return;
    elapsed_ += engine::Time::unscaledDeltaTime();
    const float value = seconds_ > 0 ? std::min(1.f, elapsed_ / seconds_) : 1.f;
    bar_->SetValue(value);
    // The label's text is rendered once per change, so only touch it when the number moves.
    if (int percent = static_cast<int>(value * 100); percent != shownPercent_) {
        shownPercent_ = percent;
        label_->SetText(std::to_string(percent) + "%");
    }
    if (value >= 1) load_ = engine::SceneManager::LoadSceneAsync(nextScene_);
}
