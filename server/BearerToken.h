#pragma once
// The access token of "Authorization: Bearer TOKEN"; empty when the header is missing
// or does not hold a well-formed token.
#include <string>

namespace httplib {
struct Request;
}

namespace server {

class BearerToken {
public:
    static constexpr size_t kMaxBytes = 256;
    static std::string Of(const httplib::Request& req);
};

} // namespace server
