// Pictures beside friends: invited friends' pictures come from the list's own addresses and
// are cached only under plain ids and only when they are pictures; request rows show the
// sender's picture through the avatar cache.
#include <gtest/gtest.h>

#include <string>

#include "engine/FileSystem.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "meta/Avatar.h"
#include "meta/DialogMessage.h"
#include "meta/DialogSelectFriend.h"
#include "meta/ItemReceive.h"
#include "meta/ItemSelectFriend.h"
#include "tests/meta/SocialMetaFixture.h"

namespace {

class SocialPicturesTest : public SocialMetaFixture {
protected:
    void SetUp() override
    {
        SocialMetaFixture::SetUp();
        // The accepted list is static and outlives a test, so it is emptied here and again in
        // TearDown.
        ItemReceive::acceptedRequests.clear();
        AnswerLoginAsAnn();
        // User 7 has a real picture and user 8 gets a web page in its place. The third address
        // holds a real picture but belongs to no plain id, so a refusal there comes from the id
        // and not from the content.
        AnswerPicture("7", TinyPng());
        AnswerPicture("8", "<html>", "text/html");
        fake.Answer("/pic/9.png", TinyPng(), 200, "image/png");
        // Sprite names such as "Profile/cacheavatar/7" resolve through this mount to the files the
        // avatar cache keeps under dir.
        engine::Resources::Mount(Avatar::profilePrefix, dir);
        LogIn("42");
    }
    void TearDown() override
    {
        engine::Resources::Mount(Avatar::profilePrefix, "");
        ItemReceive::acceptedRequests.clear();
        SocialMetaFixture::TearDown();
    }
    // Four friends, one per outcome: 7 with a good picture, 8 with a page instead of one, a_9 with
    // an id that is not plain, and 10 with no picture address at all.
    std::string Invitable() const
    {
        auto entry = [this](const std::string& id, const std::string& picture) {
            return R"({"id":")" + id + R"(","name":"N)" + id + R"(","picture":{"data":{"url":")" + fake.Url(picture) + R"("}}})";
        };
        return R"({"data":[)" + entry("7", "/pic/7.png") + "," + entry("8", "/pic/8.png") + "," +
               entry("a_9", "/pic/9.png") + R"(,{"id":"10","name":"N10"}]})";
    }
    // The sprite shown by the avatar under a row.
    static std::string Picture(engine::Object* row)
    {
        // A missing row, avatar or image comes back as a text in angle brackets, so the comparison
        // fails with a readable value instead of a null access.
        engine::Transform* avatar = row ? row->transform.Find("Avatar") : nullptr;
        if (!avatar) return "<no avatar>";
        engine::Transform* picture = avatar->Find("Picture");
        engine::Object& target = picture ? picture->gameObject() : avatar->gameObject();
        auto* image = target.GetComponent<engine::Image>();
        return image ? image->sprite() : "<no image>";
    }
    static engine::Object* Row(const std::string& path) { return At(path); }
};

TEST_F(SocialPicturesTest, InvitedFriendsPicturesAreCachedOnlyForPlainIdsAndRealPictures)
{
    fake.Answer("/v2.2/me/invitable_friends", Invitable());
    DialogSelectFriend* d = DialogSelectFriend::Open();
    ASSERT_NE(d, nullptr);
    d->ShowDialogInviteFriend();
    // The picture addresses arrive inside the list, so picture requests start only after its
    // answer. Settle bridges that gap by waiting for more than five quiet frames in a row.
    Settle();
    Frame();
    ASSERT_EQ(d->Rows(), 4);
    const std::string grid = "DialogSelectFriend/Main/ScrollView/Grid/Friend";
    struct Case {
        const char* id;
        bool fetched;
        bool cached;
    };
    // Fetched and cached differ on purpose: 8 is fetched and then refused for its content, while
    // a_9 is refused for its id before any request goes out.
    for (const Case c : {Case{"7", true, true}, Case{"8", true, false}, Case{"a_9", false, false}, Case{"10", false, false}}) {
        SCOPED_TRACE(c.id);
        const std::string id = c.id;
        EXPECT_EQ(DFB::HasCachedAvatar(id), c.cached);
        EXPECT_EQ(engine::FileSystem::IsFile(dir + "/cacheavatar/" + id + ".jpg"), c.cached);
        // The address for a_9 ends in 9.png, not in its id, so the lookup has to translate it.
        EXPECT_EQ(!fake.Targets("/pic/" + (id == "a_9" ? std::string("9") : id) + ".png").empty(), c.fetched);
        const std::string shown = Picture(Row(grid + id));
        if (c.cached)
            EXPECT_EQ(shown, "Profile/cacheavatar/" + id);
        else
            EXPECT_EQ(shown.find("cacheavatar"), std::string::npos) << shown;
    }
    EXPECT_TRUE(fake.Targets("/v2.2//7/picture").empty()) << "the list gave the address: no picture request";

    // Opened again: the cached picture is shown without fetching it again.
    d->CloseButton();
    Frame();
    const size_t fetched = fake.Targets("/pic/7.png").size();
    d->ShowDialogInviteFriend();
    Settle();
    Frame();
    EXPECT_EQ(fake.Targets("/pic/7.png").size(), fetched);
    EXPECT_EQ(Picture(Row(grid + "7")), "Profile/cacheavatar/7");
}

TEST_F(SocialPicturesTest, RequestRowsShowTheSendersPicture)
{
    // The two SendLife requests land in the receive grid and the AskLife one in the request grid,
    // which gives the row counts 2 and 1 below.
    fake.Answer("/v2.2/me/apprequests", R"({"data":[
        {"id":"501","from":{"id":"7","name":"Bo"},"data":"SendLife"},
        {"id":"502","from":{"id":"8","name":"Cy"},"data":"AskLife"},
        {"id":"503","from":{"id":"../x","name":"Ev"},"data":"SendLife"}]})");
    DialogMessage* d = DialogMessage::Open();
    ASSERT_NE(d, nullptr);
    d->ShowDialog();
    Settle();
    Frame();
    ASSERT_EQ(d->Rows(true), 2);
    ASSERT_EQ(d->Rows(false), 1);
    EXPECT_EQ(Picture(Row("DialogMessage/Main/ScrollView/GridReceive/Row501")), "Profile/cacheavatar/7");
    EXPECT_TRUE(DFB::HasCachedAvatar("7"));
    d->RequestButton();
    EXPECT_EQ(Picture(Row("DialogMessage/Main/ScrollView/GridRequest/Row502")), "Meta/Avatar") << "not a picture: the stand-in stays";
    EXPECT_FALSE(DFB::HasCachedAvatar("8"));
    EXPECT_EQ(Picture(Row("DialogMessage/Main/ScrollView/GridReceive/Row503")), "Meta/Avatar");
    // Sender "../x" must not reach a request path, where its dots would climb out of the folder.
    for (const FakeSocialServer::Seen& s : fake.Requests()) EXPECT_EQ(s.path.find(".."), std::string::npos) << s.target;

    // A second opening shows the cached picture without asking for it.
    d->HideDialog();
    Frame();
    const size_t asked = fake.Targets("/v2.2//7/picture").size();
    // Pinning the first count to 1 keeps the later comparison from passing as 0 against 0.
    EXPECT_EQ(asked, 1u);
    d->ShowDialog();
    Settle();
    Frame();
    EXPECT_EQ(fake.Targets("/v2.2//7/picture").size(), asked);
    EXPECT_EQ(Picture(Row("DialogMessage/Main/ScrollView/GridReceive/Row501")), "Profile/cacheavatar/7");
}

} // namespace
