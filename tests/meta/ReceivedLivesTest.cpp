// Lives received from friends: a row per request, accepting deletes the request at the
// social network and pays one heart, never above five, and a request pays only once.
#include "engine/HttpClient.h"
#include "engine/Templates.h"
#include "meta/ItemReceive.h"
#include "social/DFB.h"
#include "tests/meta/SocialMetaFixture.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <thread>

namespace {

// Builds rows for received requests and accepts them against a fake network, watching hearts,
// delete calls and the row itself. A test makes a row with Row, presses its button and calls
// Settle, after which the network's answer has been applied. The set of accepted requests is
// static and would block a repeated id, so it is cleared around each test and before each table
// case.
class ReceivedLivesTest : public SocialMetaFixture {
protected:
    void SetUp() override
    {
        SocialMetaFixture::SetUp();
        ItemReceive::acceptedRequests.clear();
        AnswerLoginAsAnn();
        fake.Answer("/v2.2/501", R"({"success":true})");
        fake.Answer("/v2.2/me/apprequests", R"({"request":"9","to":["7"]})");
        LogIn("42");
    }
    void TearDown() override
    {
        ItemReceive::acceptedRequests.clear();
        SocialMetaFixture::TearDown();
    }
    // Feeds the row the JSON shape the network uses for a request, always from friend 7, Bo; only
    // the request id and its kind vary.
    ItemReceive* Row(const std::string& id, const std::string& data = "SendLife")
    {
        engine::Object* o = engine::Templates::Instantiate("Meta/ItemReceive");
        EXPECT_NE(o, nullptr);
        auto* row = o ? o->GetComponent<ItemReceive>() : nullptr;
        if (row)
            row->SetData(nlohmann::json{{"id", id}, {"from", {{"id", "7"}, {"name", "Bo"}}}, {"data", data}});
        return row;
    }
    // Takes an id and not a pointer, because the row may have been destroyed by the time of
    // asking.
    static bool Gone(std::uint64_t id)
    {
        engine::Object* o = engine::Object::FindById(id);
        return !o || o->isDestroyed();
    }
};

// A row goes only when the network confirms the delete. Request 502 is asked for once but has no
// answer, so the hearts stay at 3 and the row remains; "../501" would change the request's path
// and is never sent.
TEST_F(ReceivedLivesTest, AcceptingDeletesTheRequestAndPaysOneHeartOnce)
{
    struct Case {
        const char* what;
        int heartsBefore;
        std::string requestId;
        int heartsAfter;
        size_t deletes;
        bool rowGone;
    };
    const Case cases[] = {
        {"a heart for the request", 3, "501", 4, 1, true},
        {"never above five", 5, "501", 5, 1, true},
        {"a request the network no longer has", 3, "502", 3, 1, false},
        {"an id that is not one", 3, "../501", 3, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ItemReceive::acceptedRequests.clear();
        // The log starts empty for each case, so the delete count is that of this case alone. The
        // answer for 501 has to be given again.
        fake.Reset();
        fake.Answer("/v2.2/501", R"({"success":true})");
        VariableSystem::heart = c.heartsBefore;
        ItemReceive* row = Row(c.requestId);
        ASSERT_NE(row, nullptr);
        // Read before the taps, while the row is sure to exist.
        const std::uint64_t id = row->gameObject().id();
        Tap("ItemReceive/Accept");
        Tap("ItemReceive/Accept");  // a second touch before the answer pays nothing more
        Settle();
        EXPECT_EQ(VariableSystem::heart, c.heartsAfter);
        EXPECT_EQ(fake.Targets("/v2.2/" + c.requestId).size(), c.deletes);
        EXPECT_EQ(Gone(id), c.rowGone);
        // A row left behind by a failed case would share its name with the next one, and Tap looks
        // rows up by path.
        if (!Gone(id)) engine::Object::Destroy(engine::Object::FindById(id));
        Frame();
    }
}

// Both accepts start before any answer arrives, so the guard has to be shared between rows and not
// kept in each: 2 hearts become 3, not 4.
TEST_F(ReceivedLivesTest, TheSameRequestInTwoRowsPaysOnce)
{
    VariableSystem::heart = 2;
    ItemReceive* a = Row("501");
    ItemReceive* b = Row("501");
    a->AcceptButton();
    b->AcceptButton();
    Settle();
    EXPECT_EQ(VariableSystem::heart, 3);
}

TEST_F(ReceivedLivesTest, TheRowReadsTheSenderAndTheKindOfRequest)
{
    VariableSystem::language = "English";
    EXPECT_EQ(Row("501")->content, "Bo: gave you a life. Accept and send back!");
    EXPECT_EQ(Row("502", "AskLife")->content, "Bo: need a life. Accept and send back!");
    // An unknown kind still names the sender but adds no sentence.
    EXPECT_EQ(Row("503", "Other")->content, "Bo: ");
    VariableSystem::language = "Vietnamese";
    EXPECT_EQ(Row("504")->content, "Bo: tặng bạn 1 tim. Chấp nhận và gửi lại tim!");
    VariableSystem::language = "English";
}

// Sending back does two things at once: it accepts the request, taking hearts from 1 to 2, and
// sends one new request addressed to the sender, friend 7.
TEST_F(ReceivedLivesTest, SendingALifeBackAcceptsTheRow)
{
    VariableSystem::heart = 1;
    ItemReceive* row = Row("501", "AskLife");
    row->SendButton();
    Settle();
    EXPECT_EQ(VariableSystem::heart, 2);
    const auto sends = fake.Targets("/v2.2/me/apprequests");
    ASSERT_EQ(sends.size(), 1u);
    EXPECT_NE(sends[0].find("to=7"), std::string::npos) << sends[0];
}

} // namespace
