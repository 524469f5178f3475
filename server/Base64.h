#pragma once
// Pictures are kept in a text column, so one schema serves SQLite and PostgreSQL.
#include <optional>
#include <string>

namespace server {

class Base64 {
public:
    static std::string Encode(const std::string& bytes);
    static std::optional<std::string> Decode(const std::string& text);
};

} // namespace server
