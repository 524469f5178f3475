#pragma once
// A meta fixture with a fake social network and leaderboard on 127.0.0.1: frames are run
// until an answer has come (or real seconds pass), and every test ends logged out.
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/HttpClient.h"
#include "engine/World.h"
#include "social/DFB.h"
#include "tests/meta/MetaFixture.h"
#include "tests/social/FakeSocialServer.h"

class SocialMetaFixture : public MetaFixture {
protected:
    void TearDown() override
    {
        engine::World::Get().Clear();
        engine::HttpClient::Shared().Poll();
        DFB::FBLogout();
        DFB::Configure("", "", "");
        MetaFixture::TearDown();
    }
    // The fake network's login and profile answers for Ann (user 42).
    void AnswerLoginAsAnn()
    {
        fake.Answer("/sandbox/login", R"({"access_token":"tok-42"})");
        fake.Answer("/v2.2/me", R"({"id":"42","name":"Ann"})");
    }
    // A user's picture: its address from the graph's picture query, and what that address serves.
    void AnswerPicture(const std::string& id, const std::string& body, const std::string& type = "image/png")
    {
        fake.Answer("/pic/" + id + ".png", body, 200, type);
        fake.Answer("/v2.2//" + id + "/picture", R"({"data":{"url":")" + fake.Url("/pic/" + id + ".png") + R"("}})");
    }
    // Logs in as userId against the fake network (its "/sandbox/login" and "/v2.2/me" answered).
    void LogIn(const std::string& userId)
    {
        DFB::Configure(fake.Url("/"), dir, userId);
        DFB::FBInit();
        DFB::FBLogin();
        ASSERT_TRUE(FramesUntil([] { return !DFB::UserId.empty(); }));
    }
    static bool FramesUntil(const std::function<bool()>& done, double seconds = 5)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            engine::HttpClient::Shared().Poll();
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Until no request has been pending for quietFrames frames.
    void Settle(int quietFrames = 5)
    {
        int quiet = 0;
        FramesUntil([&] {
            quiet = engine::HttpClient::Shared().Pending() == 0 ? quiet + 1 : 0;
            return quiet > quietFrames;
        });
    }

    // The smallest picture that passes the cache's structure check.
    static std::string TinyPng()
    {
        std::string b = "\x89PNG\r\n\x1a\n";
        b += std::string("\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\0\0\0\0", 25);
        b += std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12);
        return b;
    }

    FakeSocialServer fake;
};
