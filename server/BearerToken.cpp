/*
 * Takes the token out of the Authorization header, or gives an empty string when a check fails.
 */
#include "server/BearerToken.h"

#include <httplib.h>

namespace server {

std::string BearerToken::Of(const httplib::Request& req) {
    std::string header = req.get_header_value("Authorization");
    const std::string prefix = "Bearer ";
    // The scheme must match in case and spacing, and a header with nothing after it is refused
    // here too.
    if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0) return {};
    std::string token = header.substr(prefix.size());
    if (token.size() > kMaxBytes) return {};
    for (char c : token)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_' ||
              c == '.'))
            return {};
    return token;
}

} // namespace server
