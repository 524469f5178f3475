// The select-friend dialog against a fake network: the window of friends shown, the
// select-all box, what a gift counts and when the dialog stays.
#include "core/AchievementCounters.h"
#include "engine/Toggle.h"
#include "meta/DialogSelectFriend.h"
#include "meta/ItemSelectFriend.h"
#include "tests/meta/SocialMetaFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// Opens the select-friend dialog on a fake friend list and checks its rows, its select-all box and
// what sending a gift does. Friends(n) makes the list with ids from 700 upwards, so a row's id
// tells its place in the list. The fixture swaps the achievement callback for one that records
// group and value, and OpenHelp waits for the list before a test looks at Rows. Answers must
// therefore be set before the dialog is opened.
std::string Friends(int n)
{
    std::string s = R"({"data":[)";
    for (int i = 0; i < n; i++) s += (i ? "," : "") + std::string(R"({"id":")") + std::to_string(700 + i) + R"(","name":"F)" + std::to_string(i) + R"("})";
    return s + "]}";
}

class SelectFriendDialogTest : public SocialMetaFixture {
protected:
    void SetUp() override
    {
        SocialMetaFixture::SetUp();
        AnswerLoginAsAnn();
        saved = AchievementCounters::addDataAchievement;
        // The callback is global and this one captures the fixture, so TearDown has to put the
        // saved one back before the fixture is gone.
        AchievementCounters::addDataAchievement = [this](int group, int value) { counted.emplace_back(group, value); };
        LogIn("42");
    }
    void TearDown() override
    {
        AchievementCounters::addDataAchievement = saved;
        SocialMetaFixture::TearDown();
    }
    DialogSelectFriend* OpenHelp()
    {
        DialogSelectFriend* d = DialogSelectFriend::Open();
        EXPECT_NE(d, nullptr);
        if (!d) return nullptr;
        d->ShowDialogHelpFriend();
        // The rows depend on the network's answer; the extra frame afterwards lets the new objects
        // settle.
        Settle();
        Frame();
        return d;
    }
    std::vector<ItemSelectFriend*> Rows() const
    {
        std::vector<ItemSelectFriend*> rows;
        if (engine::Object* grid = At("DialogSelectFriend/Main/ScrollView/Grid"))
            for (engine::Transform* c : grid->transform.children())
                if (!c->gameObject().isDestroyed()) rows.push_back(c->gameObject().GetComponent<ItemSelectFriend>());
        return rows;
    }
    engine::Toggle* SelectAll() const { return At("DialogSelectFriend/Main/SelectAll/CheckboxSelectAll")->GetComponent<engine::Toggle>(); }

    std::function<void(int, int)> saved;
    std::vector<std::pair<int, int>> counted;
};

// With 26 friends and room for 25, the window can begin only at friend 0 or 1, so the test accepts
// both and then checks that the ids run on without a gap.
TEST_F(SelectFriendDialogTest, ManyFriendsShowTwentyFiveInARowAndFewShowAll)
{
    fake.Answer("/v2.2/me/friends", Friends(26));
    DialogSelectFriend* d = OpenHelp();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(fake.Targets("/v2.2/me/friends").at(0), "/v2.2/me/friends?fields=id,name,picture&limit=100");
    const std::vector<ItemSelectFriend*> rows = Rows();
    ASSERT_EQ(rows.size(), 25u);
    const int first = std::stoi(rows[0]->UserId) - 700;
    EXPECT_TRUE(first == 0 || first == 1) << first;
    for (size_t i = 0; i < rows.size(); i++) EXPECT_EQ(rows[i]->UserId, std::to_string(700 + first + int(i)));
    d->CloseButton();
    fake.Answer("/v2.2/me/friends", Friends(3));
    d = OpenHelp();
    EXPECT_EQ(Rows().size(), 3u);
}

// Clearing the box because one row was unchecked must not be taken for the player unchecking
// everyone, so the other two rows have to keep their marks.
TEST_F(SelectFriendDialogTest, UncheckingOneClearsSelectAllOnlyAndNobodyCheckedSendsNothing)
{
    fake.Answer("/v2.2/me/friends", Friends(3));
    DialogSelectFriend* d = OpenHelp();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(Rows().size(), 3u);
    EXPECT_TRUE(SelectAll()->isOn());
    Rows()[1]->Checkbox()->SetIsOn(false);
    Frame();
    EXPECT_FALSE(SelectAll()->isOn());
    d->SelectAllButton();
    EXPECT_TRUE(Rows()[0]->IsChecked()) << "the others stay checked";
    EXPECT_TRUE(Rows()[2]->IsChecked());
    // Select-all off by hand: every row goes off, and the gift cannot be sent.
    SelectAll()->SetIsOn(true);
    // The frame lets the switched-on state take effect, so that switching off next is a real
    // change.
    Frame();
    SelectAll()->SetIsOn(false);
    for (ItemSelectFriend* row : Rows()) EXPECT_FALSE(row->IsChecked());
    Frame();
    Tap("DialogSelectFriend/Main/SendLife");
    Settle();
    EXPECT_TRUE(fake.Targets("/v2.2/me/apprequests").empty());
}

// The same dialog is used for both sends: the cancelled one counts nothing and leaves it open, so
// the second can follow without reopening.
TEST_F(SelectFriendDialogTest, AGiftCountsItsFriendsAndClosesButACancelledOneStays)
{
    fake.Answer("/v2.2/me/friends", Friends(3));
    fake.Answer("/v2.2/me/apprequests", R"({"cancelled":true})");
    DialogSelectFriend* d = OpenHelp();
    ASSERT_NE(d, nullptr);
    Tap("DialogSelectFriend/Main/SendLife");
    Settle();
    EXPECT_TRUE(d->Show) << "cancelled: the dialog stays";
    EXPECT_TRUE(counted.empty());
    fake.Answer("/v2.2/me/apprequests", R"({"request":"900","to":["700","701","702"]})");
    Tap("DialogSelectFriend/Main/SendLife");
    Settle();
    // The cancelled attempt is in the log as well, so the last entry is the one to read. The
    // commas between ids appear encoded as %2C.
    const std::string sent = fake.Targets("/v2.2/me/apprequests").back();
    EXPECT_NE(sent.find("to=700%2C701%2C702"), std::string::npos) << sent;
    EXPECT_NE(sent.find("data=SendLife"), std::string::npos) << sent;
    EXPECT_FALSE(d->Show);
    // One call for group 1 with value 3, the number of friends reached, and not three calls of
    // one.
    EXPECT_EQ(counted, (std::vector<std::pair<int, int>>{{1, 3}}));
}

TEST_F(SelectFriendDialogTest, AFailedFriendListLeavesItClosedAndAskingShowsItsOwnButton)
{
    DialogSelectFriend* d = OpenHelp();  // the fake has no friends answer: a 404
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->Show);
    EXPECT_FALSE(Active("DialogSelectFriend/Main"));
    fake.Answer("/v2.2/me/friends", Friends(2));
    // The failed dialog object is used again, which shows that a 404 does not stop a later
    // opening.
    d->ShowDialogAskFriend();
    Settle();
    Frame();
    EXPECT_TRUE(Active("DialogSelectFriend/Main/SendAskLife"));
    EXPECT_FALSE(Active("DialogSelectFriend/Main/SendLife"));
    EXPECT_EQ(d->Rows(), 2);
}

} // namespace
