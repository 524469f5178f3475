/*
 * Keeps the strings that travel over the bridge as method names. A host compares them letter for
 * letter, as DesktopAdHost does with its own table, so a spelling such as "showIconNavtive" or
 * "ADShowTost" has to change on both sides at once; otherwise the command is dropped.
 */
#pragma once
// Names of the commands the game sends to the native host.
#include <string>

class AD {
public:
    static inline const std::string Interstitial = "ADInterstitial";
    static inline const std::string Video = "ADShowVideo";
    static inline const std::string NativeNt = "ADShowNativeNt";
    static inline const std::string Native = "ADShowNative";
    static inline const std::string iconNative = "showIconNavtive";
    static inline const std::string HideNative = "ADHideNative";
    static inline const std::string Quit = "ADShowQuit";
    static inline const std::string MoreExciting = "ADShowMoreExciting";
    static inline const std::string Yscl = "YinSiZhengCe";
    static inline const std::string Alert = "ADShowAlert";
    static inline const std::string Toast = "ADShowTost";
    // The Test names equal "Test" plus the plain name, the same string that
    // AdvertisingSystem::Control builds when its test flag is set.
    static inline const std::string TestNative = "TestADShowNative";
    static inline const std::string TestInterstitial = "TestADInterstitial";
    static inline const std::string TestVideo = "TestADShowVideo";
    static inline const std::string Ready = "onReady";
    static inline const std::string ChannelInfo = "onChannelInfo";
};
