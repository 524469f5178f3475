/*
 * Shows the help pages in one sideways scroll whose offset is the only record of the current page.
 * CurrentPage derives the page from that offset, ShowPage writes an offset for a page, and Update
 * lights the matching dot and settles a released scroll.
 */
#include "meta/DialogHelp.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/CommonObjectScript.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Object.h"
#include "engine/ScrollView.h"
#include "engine/Time.h"
#include "meta/MissionControl.h"
#include "presentation/AudioControl.h"

void DialogHelp::Awake()
{
    DialogAbs::Awake();
    if (engine::Object* o = Child("Main/Scroll View")) scroll = o->GetComponent<engine::ScrollView>();
    dialogMain = Child("Main");
    bgBlack = Child("BgBlack");
    pages.clear();
    // A missing dot is kept as null, so index i still belongs to page i + 1.
    for (int i = 1; i <= PageCount; i++) pages.push_back(Child("Main/Page/" + std::to_string(i) + "/On"));
    for (int i = 1; i <= PageCount; i++) BodyText(ChildLabel("Main/Scroll View/Grid/" + std::to_string(i) + "/Text"));
    AddHandler("ButtonClose", [this] { HideDialog(); });
    AddHandler("ButtonNext", [this] { ShowPage(CurrentPage() + 1); });
    AddHandler("ButtonPrev", [this] { ShowPage(CurrentPage() - 1); });
}

void DialogHelp::ShowDialog(CallBackShowDialog callback)
{
    // While another popup holds the flag nothing opens and the callback is not run.
    if (CommonObjectScript::isViewPoppup) return;
    CommonObjectScript::isViewPoppup = true;
    if (scroll) scroll->ResetPosition();
    SetText("Main/Bg1/Texture/Title", (*MissionControl::Language)["HELP"]);
    DialogAbs::ShowDialog(std::move(callback));
    RefreshTexts();
}

void DialogHelp::OnHidden()
{
    // Time goes to normal speed whatever the scale was before.
    engine::Time::SetTimeScale(1);
    CommonObjectScript::isViewPoppup = false;
}

void DialogHelp::RefreshTexts()
{
    const LanguageDictionary& text = *MissionControl::Language;
    for (int i = 1; i <= PageCount; i++) {
        const std::string page = "Main/Scroll View/Grid/" + std::to_string(i);
        SetText(page + "/Title", text["HELP_TITLE_" + std::to_string(i)]);
        SetText(page + "/Text", text["HELP_TEXT_" + std::to_string(i)]);
    }
}

int DialogHelp::CurrentPage() const
{
    if (!scroll) return 1;
    // Offset -1440 gives 1440 / 720 + 1 = page 3; -1000 is 1.39 pages, rounds to 1 and gives page
    // 2. The clamp covers a scroll pulled past either end.
    const int page = static_cast<int>(std::lround(-scroll->scrollOffset().x / PageWidth)) + 1;
    return std::clamp(page, 1, PageCount);
}

void DialogHelp::ShowPage(int page)
{
    AudioControl::DPlaySound("Click 1");
    if (!scroll) return;
    // Next on page 16 asks for 17 and stays on 16.
    page = std::clamp(page, 1, PageCount);
    scroll->SetScrollOffset({-(page - 1) * PageWidth, 0});
}

void DialogHelp::Update()
{
    if (!Show) return;
    const int current = CurrentPage();
    for (int i = 0; i < static_cast<int>(pages.size()); i++)
        if (pages[i]) pages[i]->SetActive(i + 1 == current);
    // A page let go between two settles on the nearer one.
    if (scroll && !engine::Input::GetPointer()) {
        const float settled = -(current - 1) * PageWidth;
        if (scroll->scrollOffset().x != settled) scroll->SetScrollOffset({settled, 0});
    }
}
