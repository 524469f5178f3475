/*
 * Finds the client by reading the forwarded list from its right end, past the configured proxies,
 * up to the first address that is not one of them. What stands further left is not used.
 */
#include "server/ClientAddress.h"

#include <httplib.h>

#include <algorithm>

namespace server {

namespace {
std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    size_t start = s.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : s.substr(start);
}
} // namespace

ClientAddress::ClientAddress(std::vector<std::string> trustedProxies) : trusted_(std::move(trustedProxies)) {}

bool ClientAddress::Trusted(const std::string& address) const {
    // Compares text exactly, so a proxy must be configured in the spelling the connection reports.
    return std::find(trusted_.begin(), trusted_.end(), address) != trusted_.end();
}

std::string ClientAddress::Of(const httplib::Request& req) const {
    return Of(req.remote_addr, req.get_header_value("X-Forwarded-For"));
}

std::string ClientAddress::Of(const std::string& peer, const std::string& forwardedFor) const {
    if (!Trusted(peer) || forwardedFor.empty()) return peer;
    std::string rest = forwardedFor;
    // Walk from the right: each trusted hop added the address before it.
    while (!rest.empty()) {
        // With proxies P and Q, peer P and the list "A, B, Q", Q is passed over and B is returned.
        auto comma = rest.rfind(',');
        std::string hop = Trim(comma == std::string::npos ? rest : rest.substr(comma + 1));
        rest = comma == std::string::npos ? std::string() : rest.substr(0, comma);
        if (hop.empty() || hop.size() > 64) return peer;
        if (!Trusted(hop)) return hop;
    }
    return peer;
}

} // namespace server
