// The friends' requests dialog against a sandbox of the test's own: lives received and
// asked for in their two lists, accept-all on each, and a cancelled gift accepting nothing.
#include "engine/HttpClient.h"
#include "meta/DialogMessage.h"
#include "meta/ItemReceive.h"
#include "social/DFB.h"
#include "tests/meta/SocialMetaFixture.h"

#include <chrono>
#include <functional>
#include <thread>

namespace {

// The row counts the tests expect come from this list: 501 and 502 make two SendLife rows, 503
// makes one AskLife row, and 504 has a kind the dialog skips. Changing an entry means changing
// those numbers too.
constexpr const char* kRequests = R"({"data":[
    {"id":"501","from":{"id":"7","name":"Bo"},"data":"SendLife"},
    {"id":"502","from":{"id":"8","name":"Cy"},"data":"SendLife"},
    {"id":"503","from":{"id":"9","name":"Di"},"data":"AskLife"},
    {"id":"504","from":{"id":"9","name":"Di"},"data":"Hello"}]})";

class MessageDialogTest : public SocialMetaFixture {
protected:
    void SetUp() override
    {
        SocialMetaFixture::SetUp();
        // This set is static and outlives a test, while the same request ids come back each time,
        // so it is emptied both before and after.
        ItemReceive::acceptedRequests.clear();
        AnswerLoginAsAnn();
        fake.Answer("/v2.2/me/apprequests", kRequests);
        // Only the three ids that can become rows get an answer of their own; 504 is never listed,
        // so nothing accepts it.
        for (const char* id : {"501", "502", "503"}) fake.Answer(std::string("/v2.2/") + id, R"({"success":true})");
        LogIn("42");
    }
    void TearDown() override
    {
        ItemReceive::acceptedRequests.clear();
        SocialMetaFixture::TearDown();
    }
    DialogMessage* OpenMessages()
    {
        DialogMessage* d = DialogMessage::Open();
        EXPECT_NE(d, nullptr);
        // gtest's ASSERT macros return without a value and cannot be used in a function that
        // returns a pointer. The failure is recorded by EXPECT_NE, and callers need their own
        // ASSERT_NE before using the result.
        if (!d) return nullptr;
        d->ShowDialog();
        // Lets the faked list answer arrive, so callers can count rows straight away.
        Settle();
        return d;
    }
};

TEST_F(MessageDialogTest, ReceivedLivesAreListedAndAcceptedAll)
{
    VariableSystem::heart = 2;
    DialogMessage* d = OpenMessages();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(fake.Targets("/v2.2/me/apprequests").at(0), "/v2.2/me/apprequests?fields=id,from,message,data&limit=30");
    EXPECT_EQ(d->Rows(true), 2) << "SendLife rows";
    EXPECT_EQ(d->Rows(false), 1) << "AskLife rows; the other kind is skipped";
    EXPECT_FALSE(Active("DialogMessage/Main/StateInbox"));
    Tap("DialogMessage/Main/AcceptAll");
    // The second tap lands before Settle, while the first round may still be waiting for its
    // answers. Two requests must still add two hearts, 2 + 2 = 4, and not 6.
    Tap("DialogMessage/Main/AcceptAll");
    Settle();
    EXPECT_EQ(VariableSystem::heart, 4) << "one heart per request, however often accepted";
    EXPECT_EQ(d->Rows(true), 0);
    EXPECT_TRUE(Active("DialogMessage/Main/StateInbox"));
    EXPECT_EQ(Text("DialogMessage/Main/StateInbox"), (*MissionControl::Language)["No_message"]);
}

// A row's message and its accept button, and the dialog's own texts, in the player's language.
TEST_F(MessageDialogTest, TheRowsSpeakThePlayersLanguage)
{
    struct Case {
        const char* language;
        const char* gift;
        const char* accept;
    };
    const Case cases[] = {
        {"English", "Bo: gave you a life. Accept and send back!", "OK"},
        {"Vietnamese", "Bo: tặng bạn 1 tim. Chấp nhận và gửi lại tim!", "Đồng ý"},
        {"Chinese", "Bo: 送给你一颗心。接受并回赠吧！", "确定"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        VariableSystem::language = c.language;
        MissionControl::LoadLanguage();
        // The dialog of the previous language is removed and a frame is run, so the texts read
        // below belong to one opened after the switch.
        if (engine::Object* old = At("DialogMessage")) engine::Object::Destroy(old);
        Frame();
        ASSERT_NE(OpenMessages(), nullptr);
        const std::string row = "DialogMessage/Main/ScrollView/GridReceive/Row501/";
        EXPECT_EQ(Text(row + "Content"), c.gift);
        EXPECT_EQ(Text(row + "Accept/Label"), c.accept);
        EXPECT_EQ(Text("DialogMessage/Main/AcceptAll/Label"), (*MissionControl::Language)["Accept_all"]);
    }
    // The language is static state shared with other tests, so it is put back to English.
    VariableSystem::language = "English";
    MissionControl::LoadLanguage();
}

TEST_F(MessageDialogTest, AcceptAllOnTheRequestTabGivesLivesFirst)
{
    struct Case {
        const char* what;
        std::string giftAnswer;
        int heartsAfter;
        int rowsAfter;
    };
    // Both cases start with 2 hearts and the single AskLife row 503. A sent gift accepts the
    // request, giving 3 hearts and no rows; a cancelled one leaves 2 hearts and the row in place.
    const Case cases[] = {
        {"the gift goes through", R"({"request":"9","to":["9"]})", 3, 0},
        {"the player cancelled", R"({"cancelled":true})", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Request 503 is accepted in the first case and listed again in the second, so its record
        // must go before the dialog reopens.
        ItemReceive::acceptedRequests.clear();
        VariableSystem::heart = 2;
        DialogMessage* d = OpenMessages();
        ASSERT_NE(d, nullptr);
        // The gift is answered at the same path as the list. This answer may therefore replace
        // kRequests only after OpenMessages has loaded the rows, and kRequests must be back before
        // the next pass opens the dialog.
        fake.Answer("/v2.2/me/apprequests", c.giftAnswer);
        Tap("DialogMessage/Main/TabRequestOff");
        EXPECT_FALSE(d->isInbox);
        Tap("DialogMessage/Main/AcceptAll");
        Settle();
        EXPECT_EQ(VariableSystem::heart, c.heartsAfter);
        EXPECT_EQ(d->Rows(false), c.rowsAfter);
        d->HideDialog();
        d->ReceiveButton();
        fake.Answer("/v2.2/me/apprequests", kRequests);
        Frame();
    }
}

TEST_F(MessageDialogTest, AnAnswerAfterClosingIsDropped)
{
    // OpenMessages would settle before returning. Here HideDialog has to come between ShowDialog
    // and Settle, so that the list, which would otherwise give two rows, arrives at a closed
    // dialog.
    DialogMessage* d = DialogMessage::Open();
    ASSERT_NE(d, nullptr);
    d->ShowDialog();
    d->HideDialog();
    Settle();
    EXPECT_EQ(d->Rows(true), 0);
    EXPECT_FALSE(Active("DialogMessage/Main"));
}

} // namespace
