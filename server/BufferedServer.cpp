#include "server/BufferedServer.h"

#include "server/BufferedStream.h"

#include <sys/socket.h>
#include <unistd.h>

namespace server {

namespace {
int Millis(time_t sec, time_t usec) { return int(sec * 1000 + usec / 1000); }
} // namespace

bool BufferedServer::WidenBacklog(int backlog) {
    socket_t sock = svr_sock_;
    // Listening again on a listening socket only changes its backlog.
    return sock != INVALID_SOCKET && ::listen(sock, backlog) == 0;
}

bool BufferedServer::process_and_close_socket(socket_t sock) {
    bool ret = false;
    {
        BufferedStream strm(sock, Millis(read_timeout_sec_, read_timeout_usec_),
                            Millis(write_timeout_sec_, write_timeout_usec_));
        auto stopping = [this] { return svr_sock_ == INVALID_SOCKET; };
        int keepAliveMs = int(keep_alive_timeout_sec_ * 1000);
        // As httplib counts: the last request a connection may make is answered with close.
        for (size_t count = keep_alive_max_count_; count > 0 && !stopping(); --count) {
            if (!strm.WaitForRequest(keepAliveMs, stopping)) break;
            bool closed = false;
            ret = process_request(strm, count == 1, closed, nullptr);
            if (!strm.Flush() || !ret || closed) break;
        }
    }
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ret;
}

} // namespace server
