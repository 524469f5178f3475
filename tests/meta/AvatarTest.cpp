// Avatars: a cached picture is shown without asking the network; otherwise it is fetched
// once, cached under the user's id when it decodes, and shown from the profile folder.
#include "engine/FileSystem.h"
#include "engine/HttpClient.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Templates.h"
#include "meta/Avatar.h"
#include "social/DFB.h"
#include "tests/meta/SocialMetaFixture.h"

#include <chrono>
#include <functional>
#include <thread>

namespace {

// Ann is logged in as user 42. Users 7 and 42 have a real picture on the fake server, while user 8
// gets an HTML page, an answer that arrives but does not decode.
class AvatarTest : public SocialMetaFixture {
protected:
    void SetUp() override
    {
        SocialMetaFixture::SetUp();
        AnswerLoginAsAnn();
        for (const char* id : {"7", "42"}) AnswerPicture(id, TinyPng());
        AnswerPicture("8", "<html>", "text/html");
        // Ties the profile prefix to the test's own folder, so a sprite named
        // Profile/cacheavatar/7 resolves to cacheavatar/7.jpg in there. The mount is global, so
        // TearDown replaces it.
        engine::Resources::Mount(Avatar::profilePrefix, dir);
        LogIn("42");
    }
    void TearDown() override
    {
        engine::Resources::Mount(Avatar::profilePrefix, "");
        SocialMetaFixture::TearDown();
    }
    // Returns the sprite's resource name, not its pixels, so a test can tell which picture was
    // chosen.
    static std::string Sprite(Avatar* a)
    {
        engine::Transform* t = a->transform().Find("Picture");
        return t->gameObject().GetComponent<engine::Image>()->sprite();
    }
    static Avatar* NewAvatar()
    {
        engine::Object* o = engine::Templates::Instantiate("Meta/Avatar");
        return o ? o->GetComponent<Avatar>() : nullptr;
    }
};

TEST_F(AvatarTest, ACachedPictureIsShownWithoutAsking)
{
    ASSERT_TRUE(engine::FileSystem::MakeDirectories(dir + "/cacheavatar"));
    ASSERT_TRUE(engine::FileSystem::WriteFileAtomic(dir + "/cacheavatar/7.jpg", TinyPng()));
    Avatar* a = NewAvatar();
    ASSERT_NE(a, nullptr);
    // Logging in has already made requests, so the test compares counts instead of expecting none.
    const size_t before = fake.Requests().size();
    a->SetData("7");
    Settle();
    EXPECT_EQ(fake.Requests().size(), before);
    EXPECT_EQ(Sprite(a), "Profile/cacheavatar/7");
    EXPECT_EQ(engine::Resources::Resolve(Sprite(a), {".jpg"}), dir + "/cacheavatar/7.jpg");
}

TEST_F(AvatarTest, AFetchedPictureIsCachedOnlyWhenItDecodes)
{
    struct Case {
        const char* userId;
        const char* fileId;
        bool cached;
    };
    // "Me" stands for the logged-in user and must be cached under the real id, 42. For user 8
    // nothing is cached and the avatar keeps the sprite it had before SetData.
    for (const Case c : {Case{"7", "7", true}, Case{"Me", "42", true}, Case{"8", "8", false}}) {
        SCOPED_TRACE(c.userId);
        Avatar* a = NewAvatar();
        ASSERT_NE(a, nullptr);
        const std::string before = Sprite(a);
        a->SetData(c.userId);
        Settle();
        EXPECT_EQ(DFB::HasCachedAvatar(c.fileId), c.cached);
        EXPECT_EQ(Sprite(a), c.cached ? "Profile/cacheavatar/" + std::string(c.fileId) : before);
    }
}

} // namespace
