#pragma once
// Hand-built JSON for the answers read most (rankings of a hundred friends), where a
// JSON tree per row costs more than the query.
#include <string>
#include <string_view>

namespace server {

class JsonText {
public:
    // Appends s as a JSON string; s is UTF-8 (the server keeps only valid UTF-8).
    static void AppendQuoted(std::string& out, std::string_view s);
};

} // namespace server
