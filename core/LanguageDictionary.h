#pragma once
// One language's display texts: key → text, read from a dictionary file.
#include <map>
#include <string>
#include <vector>

class LanguageDictionary {
public:
    // Root children map element name → inner text ("Mission/Language/EN").
    bool Load(const std::string& resourcePath);
    // Root children map element name → the attribute at a position (the town file keeps
    // the three languages in one element: attribute 0 English, 1 Vietnamese, 2 Chinese).
    bool LoadByAttribute(const std::string& resourcePath, int attributeIndex);

    bool IsLoaded() const { return loaded; }
    bool Has(const std::string& key) const;
    // A missing key is a content error: it is logged once and the key itself is shown,
    // so the screen still says something instead of failing.
    const std::string& operator[](const std::string& key) const;
    std::vector<std::string> Keys() const;
    size_t Size() const { return texts.size(); }
    void Set(const std::string& key, const std::string& text) { texts[key] = text; }
    void Clear();

private:
    std::map<std::string, std::string> texts;
    mutable std::map<std::string, std::string> missing;
    std::string source;
    bool loaded = false;
};
