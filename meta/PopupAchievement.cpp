/*
 * Announces with a sound and two texts while the popup slides to y 260, waits, slides to y 450 and
 * is destroyed, 3.5 seconds in all.
 */
#include "meta/PopupAchievement.h"

#include "engine/Object.h"
#include "engine/Tween.h"
#include "meta/MetaUi.h"
#include "presentation/AudioControl.h"

void PopupAchievement::ShowPopup(const std::string& s_title, const std::string& s_detail)
{
    AudioControl::DPlaySound("Danh hieu moi");
    title = s_title;
    detail = s_detail;
    MetaUi::SetText(&gameObject(), "Title", title);
    MetaUi::SetText(&gameObject(), "Detail", detail);
    engine::Object* self = &gameObject();
    // Unscaled time keeps it moving while the game is paused; callbacks hold the id because the
    // popup may be gone by then.
    engine::Tween::MoveYTo(self, 260, 0.5f).Ease(engine::Ease::OutCubic).Unscaled().OnComplete([id = self->id()] {
        engine::Object* popup = engine::Object::FindById(id);
        if (!popup) return;
        engine::Tween::MoveYTo(popup, 450, 0.5f).Ease(engine::Ease::InCubic).Delay(2.5f).Unscaled().OnComplete([id] {
            if (engine::Object* gone = engine::Object::FindById(id)) engine::Object::Destroy(gone);
        });
    });
}
