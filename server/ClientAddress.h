#pragma once
// The address a request came from. X-Forwarded-For is believed only when the connection
// itself comes from a configured proxy; then the last address the proxies did not add is
// the client's.
#include <string>
#include <vector>

namespace httplib {
struct Request;
}

namespace server {

class ClientAddress {
public:
    explicit ClientAddress(std::vector<std::string> trustedProxies);
    std::string Of(const httplib::Request& req) const;
    std::string Of(const std::string& peer, const std::string& forwardedFor) const;

private:
    bool Trusted(const std::string& address) const;
    std::vector<std::string> trusted_;
};

} // namespace server
