#pragma once
// Persistent key-value settings store (ints, strings, a bool-array extension) on SQLite
// in the profile folder. Writes of one frame are committed together at the end of the
// frame (Application calls Flush), and at once on Save, pause and quit.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class PlayerPrefs {
public:
    // Opens (or creates) "<folder>/prefs.sqlite". A damaged file is moved aside with a
    // warning and a fresh store starts. Returns false when the file cannot be opened for
    // writing (no folder, read-only folder or file): the values it could still read are kept,
    // writes wait in memory, and the file is tried again every few seconds.
    static bool Open(const std::string& folder);
    static void Close();
    static bool IsOpen();
    // False when the store lives in memory only (no folder, or the file could not be opened).
    static bool IsPersistent();
    // False while writes cannot reach the file (it could not be opened for writing, or the
    // last commit failed); they are kept and tried again.
    static bool CanSave();
    // Called when saving stops working, with the reason; the store itself logs it.
    static void SetProblemHandler(std::function<void(const std::string& reason)> handler);
    static void SetRetrySeconds(double seconds);

    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static std::string UnreadableKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Commits pending writes now.
    static void Save();
    // End-of-frame commit of pending writes (no-op when nothing is pending).
    static void Flush();

    // Code that keeps stored values in fields of its own registers a writer under a name
    // (the same name replaces it): every Flush and Save runs the writers first, so a field
    // changed during a frame reaches the file with that frame. Close forgets them.
    static void SetWriter(const std::string& name, std::function<void()> writer);
    // Counts the Opens: a holder that loaded in another session must not write its values.
    static unsigned Session();

    // A text that is a whole number reads as an int. Any other value that cannot be read as
    // asked (an int read as text, other text read as an int, NULL) gives the default, after
    // its content is kept under UnreadableKey(key) and reported once, so that the next
    // write of the key does not lose it.
    // Writes are seen by reads at once, also before Open (Open keeps them over the file's).

    // Bool-array extension: stored as one string value under the key, "1,0,1" for
    // {true, false, true}; a key whose value is not of that form reads as empty.
    static std::vector<bool> GetBoolArray(const std::string& key);
    static void SetBoolArray(const std::string& key, const std::vector<bool>& values);
};

} // namespace engine
