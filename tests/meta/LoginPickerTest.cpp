// The sandbox's login page stand-in: the map's login lists the sandbox's users and a touch
// on one logs in as them; closing the picker logs nobody in.
#include "engine/HttpClient.h"
#include "meta/DialogPickUser.h"
#include "social/DFB.h"
#include "tests/meta/SocialMetaFixture.h"

#include <chrono>
#include <functional>
#include <thread>

namespace {

// Runs the login against the fixture's fake server, so the picker, the requests and the token are
// exercised without a real account.
class LoginPickerTest : public SocialMetaFixture {
protected:
    void SetUp() override
    {
        SocialMetaFixture::SetUp();
        // The third id holds characters other than plain ones and tests that such a user gets no
        // row.
        fake.Answer("/sandbox/users", R"({"data":[{"id":"7","name":"Bo","plays":true},{"id":"8","name":"Cy"},
                                                  {"id":"../9","name":"bad"}]})");
        fake.Answer("/sandbox/login", R"({"access_token":"tok-7"})");
        fake.Answer("/v2.2/me", R"({"id":"7","name":"Bo"})");
        // Configured after the answers are set and before FBInit, so that requests go to the fake
        // server.
        DFB::Configure(fake.Url("/"), dir, "");
        DFB::FBInit();
    }
};

TEST_F(LoginPickerTest, ATouchOnAUserLogsInAsThem)
{
    std::string answer;
    // The callback runs in a later frame and writes into answer by reference, so answer must
    // outlive the login.
    DFB::FBLogin([&](const engine::HttpResponse& r) { answer = r.body; });
    // The list arrives over HTTP, so frames run until the row exists.
    ASSERT_TRUE(FramesUntil([this] { return At("DialogPickUser/Main/Grid/User7") != nullptr; }));
    EXPECT_NE(At("DialogPickUser/Main/Grid/User8"), nullptr);
    EXPECT_EQ(At("DialogPickUser/Main/Grid/User../9"), nullptr) << "ids that are not plain are not offered";
    EXPECT_EQ(Text("DialogPickUser/Main/Grid/User7/Name"), "Bo");
    EXPECT_EQ(Text("DialogPickUser/Main/Title"), (*MissionControl::Language)["Choose_player"]);
    Tap("DialogPickUser/Main/Grid/User7");
    ASSERT_TRUE(FramesUntil([&] { return !answer.empty(); }));
    EXPECT_EQ(answer, R"({"is_logged_in":true})");
    EXPECT_EQ(DFB::AccessToken(), "tok-7");
    // The id of the touched row is the one sent, which ties the choice to the request.
    EXPECT_EQ(fake.Targets("/sandbox/login").at(0), "/sandbox/login?user_id=7");
    Frame();
    EXPECT_EQ(At("DialogPickUser"), nullptr);
    EXPECT_FALSE(CommonObjectScript::isViewPoppup);
}

TEST_F(LoginPickerTest, ClosingThePickerLogsNobodyIn)
{
    std::string answer;
    DFB::FBLogin([&](const engine::HttpResponse& r) { answer = r.body; });
    ASSERT_TRUE(FramesUntil([this] { return At("DialogPickUser/Main/Close") != nullptr; }));
    Tap("DialogPickUser/Main/Close");
    // Closing answers within the tap, with no frame in between, and the caller gets a plain "not
    // logged in" instead of waiting forever.
    EXPECT_EQ(answer, R"({"is_logged_in":false})");
    EXPECT_TRUE(fake.Targets("/sandbox/login").empty());
    EXPECT_FALSE(DFB::IsLoggedIn());
}

} // namespace
