/*
 * Fills the briefing's ranking rows from the ranking request's answer. SetData writes the fixed
 * texts, then either leaves the login button up or starts getRank, whose callbacks fill and reveal
 * the rows when the answer arrives. In this code an answer switches rows on and Hide switches them
 * off, so the old rows have to be hidden before the panel is reused for another mission.
 */
#include "meta/DialogMissionLeft.h"

#include "core/DString.h"
#include "engine/Object.h"
#include "meta/Avatar.h"
#include "meta/MetaUi.h"
#include "meta/MissionControl.h"
#include "social/DFB.h"
#include "social/DHS.h"

void DialogMissionLeft::SetData(int level)
{
    MetaUi::SetText(&gameObject(), "Rank", MetaUi::Text("Rank"));
    MetaUi::SetText(&gameObject(), "ButtonLogin/Label", MetaUi::Text("LOGIN"));
    const bool loggedIn = IsLoggedIn();
    MetaUi::SetActive(&gameObject(), "ButtonLogin", !loggedIn);
    if (loggedIn) getRank(1, level);
}

void DialogMissionLeft::Hide()
{
    for (int i = 1; i <= RowCount; i++) MetaUi::SetActive(&gameObject(), "ItemRank" + std::to_string(i), false);
}

bool DialogMissionLeft::IsLoggedIn() { return DFB::IsLoggedIn(); }

// retry is 1 for the first request and 0 for the repeat, so a second failure ends the chain.
void DialogMissionLeft::getRank(int retry, int level)
{
    // The answer comes back on the long-lived host; the panel may be gone by then.
    const std::uint64_t self = gameObject().id();
    // Looks the panel up by id when the answer arrives, since a captured this could dangle by
    // then.
    auto panel = [self]() -> DialogMissionLeft* {
        engine::Object* o = engine::Object::FindById(self);
        return o && !o->isDestroyed() ? o->GetComponent<DialogMissionLeft>() : nullptr;
    };
    // Before the friends list has come, the player's own row at least.
    const std::string ids = MissionControl::IdUserFriends.empty() ? DFB::UserId : MissionControl::IdUserFriends;
    DHS::GetRankingMission(
        level, ids,
        [panel](const engine::HttpResponse& r) {
            DialogMissionLeft* left = panel();
            if (!left) return;
            const std::vector<DHS::RankingRow> rows = DHS::ParseRanking(r.body);
            // Stops at the shorter list: with two rankings back, ItemRank1 and ItemRank2 are
            // filled and shown and ItemRank3 stays as it was.
            for (int i = 1; i <= RowCount && i <= static_cast<int>(rows.size()); i++) {
                const DHS::RankingRow& row = rows[i - 1];
                const std::string item = "ItemRank" + std::to_string(i);
                MetaUi::SetText(&left->gameObject(), item + "/Name", row.name);
                MetaUi::SetText(&left->gameObject(), item + "/Money",
                                DString::ConvertToMoneyString(std::to_string(row.score)));
                if (engine::Transform* t = left->transform().Find(item + "/Avatar")) {
                    Avatar* avatar = t->gameObject().GetComponent<Avatar>();
                    if (!avatar) avatar = t->gameObject().AddComponent<Avatar>();
                    // The player's own row is recognised by comparing ids and handed to the avatar
                    // as "Me".
                    avatar->SetData(row.fb_id == DFB::UserId ? "Me" : row.fb_id);
                }
                MetaUi::SetActive(&left->gameObject(), item, true);
            }
        },
        [panel, retry, level](const engine::HttpResponse&) {
            if (retry != 1) return;
            if (DialogMissionLeft* left = panel()) left->getRank(0, level);
        });
}
