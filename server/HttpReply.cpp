#include "server/HttpReply.h"

#include <httplib.h>

namespace server {

void HttpReply::Json(httplib::Response& res, int status, const nlohmann::json& body) {
    res.status = status;
    // Replace, never throw, on text that is not UTF-8 (names come from outside).
    res.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), "application/json");
}

void HttpReply::Error(httplib::Response& res, int status, const std::string& message) {
    Json(res, status, {{"error", {{"message", message}, {"code", status}}}});
}

} // namespace server
