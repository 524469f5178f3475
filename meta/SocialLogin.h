#pragma once
// The one login of the map and the menu: the network's login (the sandbox's picker or the
// user named on the command line), then the profile of whoever the token belongs to, the
// player's info to the leaderboard server and the friends who play.
#include <functional>

class SocialLogin {
public:
    // done(true) once logged in with a profile; done(false) when the login or the profile
    // failed (logged out again). Offline it answers false at once.
    // A second call while one runs is ignored.
    static void Run(std::function<void(bool loggedIn)> done);
    static bool IsRunning();
    // "The social network cannot be reached", with only an OK button, over any screen.
    static void ShowConfirm();
    // The player closed the login (the sandbox's picker): the running login ends logged out
    // as a cancel, not as a failure.
    static void Cancel();
    // After done(false): the network's message, unless the player cancelled that login.
    static void ShowFailed();
};
