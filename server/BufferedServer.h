#pragma once
// httplib's server with its own connection loop: each connection reads through one buffer
// with no poll before a read that has data, and writes an answer's headers and body with
// one send; between kept-alive requests it waits in one poll instead of httplib's 10 ms
// polls and 1 ms sleeps. Parsing, routing and answers stay httplib's.
#include <httplib.h>

namespace server {

class BufferedServer : public httplib::Server {
public:
    // httplib listens with a backlog of 5: connections arriving together while its accept
    // thread waits for a core are dropped and retried a second later. Call after binding.
    static constexpr int kBacklog = 1024;
    bool WidenBacklog(int backlog = kBacklog);

private:
    bool process_and_close_socket(socket_t sock) override;
};

} // namespace server
