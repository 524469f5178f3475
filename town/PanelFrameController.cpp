/*
 * Redraws the answer frames each update from the survey's shared state: the house now talking, the
 * houses that have finished, and their answers. It keeps nothing but the last number of answers,
 * to notice a new one.
 */
#include "town/PanelFrameController.h"

#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "town/LotteryController.h"
#include "town/VilageResearchController.h"

void PanelFrameController::Update()
{
    using V = VilageResearchController;
    // A change in the count marks a new answer. A cleared list changes it too, hence the empty
    // test before back() below.
    const bool fresh = V::iDFinishTalk.size() != answered_;
    answered_ = V::iDFinishTalk.size();
    for (engine::Transform* frameT : transform().children()) {
        engine::Object& frame = frameT->gameObject();
        const std::string& name = frame.name();
        const std::size_t digits = name.find_first_of("0123456789");
        // A child without a number in its name is no house's frame and is left alone.
        if (digits == std::string::npos) continue;
        const int house = std::atoi(name.c_str() + digits);
        const bool talking = V::iDtalKing == house;
        bool answered = false;
        for (int h : V::iDFinishTalk) answered = answered || h == house;
        frame.SetActive(talking || answered);
        if (engine::Transform* talk = frame.transform.Find("Talk")) talk->gameObject().SetActive(talking);
        engine::Transform* product = frame.transform.Find("Product");
        const int id = V::AnswerOf(house);
        if (product) {
            // An answer below 7 leaves the product hidden, although the frame itself shows.
            product->gameObject().SetActive(!talking && answered && id >= 7);
            if (auto* image = product->gameObject().GetComponent<engine::Image>(); image && id >= 7)
                image->SetSprite(LotteryController::ProductPicture(id));
        }
        // The last entry is the newest answer, so that one frame pops: it drops to 0.6 and grows
        // back to full size in 0.35 seconds.
        if (fresh && !V::iDFinishTalk.empty() && V::iDFinishTalk.back() == house && !talking) {
            frame.transform.localScale = {0.6f, 0.6f, 1};
            engine::Tween::ScaleTo(&frame, 1, 0.35f).Ease(engine::Ease::OutBack);
        }
    }
}
