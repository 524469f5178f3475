#pragma once
// JSON answers, and errors as {"error": {"message": ..., "code": status}}.
#include <nlohmann/json.hpp>

namespace httplib {
struct Response;
}

namespace server {

class HttpReply {
public:
    static void Json(httplib::Response& res, int status, const nlohmann::json& body);
    static void Error(httplib::Response& res, int status, const std::string& message);
};

} // namespace server
