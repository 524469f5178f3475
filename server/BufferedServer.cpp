#include "server/BufferedServer.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <string>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace server {

namespace {

// How often a connection waiting for its next request looks whether the server stops.
constexpr int kStopCheckMs = 100;

bool WaitFor(int sock, short events, int timeoutMs) {
    pollfd p{sock, events, 0};
    for (;;) {
        int n = ::poll(&p, 1, timeoutMs);
        if (n >= 0) return n > 0;
        if (errno != EINTR) return false;
    }
}

int Millis(time_t sec, time_t usec) { return int(sec * 1000 + usec / 1000); }

void Address(int sock, bool peer, std::string& ip, int& port) {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if ((peer ? ::getpeername(sock, reinterpret_cast<sockaddr*>(&addr), &len)
              : ::getsockname(sock, reinterpret_cast<sockaddr*>(&addr), &len)) != 0)
        return;
    char host[NI_MAXHOST] = {};
    char service[NI_MAXSERV] = {};
    if (::getnameinfo(reinterpret_cast<sockaddr*>(&addr), len, host, sizeof host, service, sizeof service,
                      NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
        ip = host;
        port = std::atoi(service);
    }
}

class BufferedStream : public httplib::Stream {
public:
    BufferedStream(int sock, int readTimeoutMs, int writeTimeoutMs)
        : sock_(sock), readTimeoutMs_(readTimeoutMs), writeTimeoutMs_(writeTimeoutMs) {
        Address(sock_, true, peerIp_, peerPort_);
    }

    bool is_readable() const override { return in_ < filled_ || WaitFor(sock_, POLLIN, readTimeoutMs_); }
    bool is_writable() const override { return WaitFor(sock_, POLLOUT, writeTimeoutMs_); }

    ssize_t read(char* ptr, size_t size) override {
        // httplib reads request lines a byte at a time.
        if (size == 1 && in_ < filled_) {
            *ptr = buffer_[in_++];
            return 1;
        }
        if (in_ == filled_) {
            in_ = filled_ = 0;
            ssize_t n = Receive(buffer_, sizeof buffer_);
            if (n <= 0) return n;
            filled_ = size_t(n);
        }
        size_t n = std::min(size, filled_ - in_);
        std::memcpy(ptr, buffer_ + in_, n);
        in_ += n;
        return ssize_t(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        out_.append(ptr, size);
        if (out_.size() >= kFlushBytes && !Flush()) return -1;
        return ssize_t(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = peerIp_;
        port = peerPort_;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(sock_, false, ip, port); }
    socket_t socket() const override { return sock_; }

    bool Flush() {
        size_t sent = 0;
        while (sent < out_.size()) {
            ssize_t n = ::send(sock_, out_.data() + sent, out_.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                sent += size_t(n);
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                if (!WaitFor(sock_, POLLOUT, writeTimeoutMs_)) return false;
            } else {
                return false;
            }
        }
        out_.clear();
        return true;
    }

    // True when a request (or its first bytes) is there within timeoutMs; false on a
    // closed connection, the timeout, or when stopping says so.
    template <class Stopping>
    bool WaitForRequest(int timeoutMs, const Stopping& stopping) {
        if (in_ < filled_) return true;
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            if (stopping()) return false;
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            if (WaitFor(sock_, POLLIN, int(std::min<long long>(left.count(), kStopCheckMs)))) return true;
        }
    }

private:
    static constexpr size_t kFlushBytes = 64 * 1024;

    ssize_t Receive(char* to, size_t size) {
        for (;;) {
            ssize_t n = ::recv(sock_, to, size, MSG_DONTWAIT);
            if (n >= 0) return n;
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
            // Whatever is written must be out before waiting for the other side (an
            // interim "100 Continue", say).
            if (!Flush() || !WaitFor(sock_, POLLIN, readTimeoutMs_)) return -1;
        }
    }

    int sock_;
    int readTimeoutMs_;
    int writeTimeoutMs_;
    std::string peerIp_;
    int peerPort_ = 0;
    char buffer_[16 * 1024];
    size_t in_ = 0;
    size_t filled_ = 0;
    std::string out_;
};

} // namespace

bool BufferedServer::process_and_close_socket(socket_t sock) {
    bool ret = false;
    {
        BufferedStream strm(sock, Millis(read_timeout_sec_, read_timeout_usec_),
                            Millis(write_timeout_sec_, write_timeout_usec_));
        auto stopping = [this] { return svr_sock_ == INVALID_SOCKET; };
        int keepAliveMs = int(keep_alive_timeout_sec_ * 1000);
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
