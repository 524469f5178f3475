/*
 * Fills a key to text map from the root children of an XML resource and answers lookups with a
 * reference, even for unknown keys. Both loaders start by clearing, so a dictionary holds one
 * source at a time.
 */
#include "core/LanguageDictionary.h"

#include "engine/Log.h"
#include "engine/Xml.h"

using engine::Log;

bool LanguageDictionary::Load(const std::string& resourcePath)
{
    Clear();
    // Set before reading, so lookups after a failed load can still name the resource.
    source = resourcePath;
    engine::XmlDocument document;
    if (!document.LoadResource(resourcePath)) {
        Log::Error("Dictionary " + resourcePath + " could not be read: " + document.Error());
        return false;
    }
    // When an element name occurs twice, the later text replaces the earlier.
    for (const engine::XmlNode& entry : document.Root().Children()) texts[entry.Name()] = entry.Text();
    loaded = true;
    return true;
}

bool LanguageDictionary::LoadByAttribute(const std::string& resourcePath, int attributeIndex)
{
    Clear();
    source = resourcePath;
    engine::XmlDocument document;
    if (!document.LoadResource(resourcePath)) {
        Log::Error("Dictionary " + resourcePath + " could not be read: " + document.Error());
        return false;
    }
    for (const engine::XmlNode& entry : document.Root().Children()) {
        // An entry without this attribute is logged and left out, but the load still succeeds.
        auto text = entry.AttributeAt(attributeIndex);
        if (text) texts[entry.Name()] = *text;
        else Log::Error("Dictionary " + resourcePath + ": " + entry.Name() + " has no text at position " + std::to_string(attributeIndex));
    }
    loaded = true;
    return true;
}

bool LanguageDictionary::Has(const std::string& key) const
{
    return texts.count(key) != 0;
}

const std::string& LanguageDictionary::operator[](const std::string& key) const
{
    auto found = texts.find(key);
    if (found != texts.end()) return found->second;
    auto reported = missing.find(key);
    if (reported == missing.end()) {
        Log::Error("Dictionary " + (source.empty() ? std::string("(not loaded)") : source) + " has no key " + key);
        // Storing the key gives the returned reference something to point to. Map entries stay in
        // place as others are added, so it holds until Clear.
        reported = missing.emplace(key, key).first;
    }
    return reported->second;
}

std::vector<std::string> LanguageDictionary::Keys() const
{
    std::vector<std::string> keys;
    keys.reserve(texts.size());
    for (const auto& [key, text] : texts) keys.push_back(key);
    return keys;
}

void LanguageDictionary::Clear()
{
    texts.clear();
    missing.clear();
    source.clear();
    loaded = false;
}
