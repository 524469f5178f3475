/*
 * Moves a connection's bytes through two buffers. What lies between in_ and filled_ has been
 * received but not yet handed out, and out_ holds what is written but not yet sent. The socket
 * calls do not block; when one cannot go on, a poll bounded by the read or write timeout does the
 * waiting. An answer needs a closing Flush, since a small write otherwise stays in memory.
 */
#include "server/BufferedStream.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

namespace server {

namespace {

constexpr int kStopCheckMs = 100;

bool WaitFor(int sock, short events, int timeoutMs) {
    pollfd p{sock, events, 0};
    for (;;) {
        int n = ::poll(&p, 1, timeoutMs);
        // Poll also reports errors and hang-ups here, whatever events asks for; the recv or send
        // that follows tells them apart.
        if (n >= 0) return n > 0;
        if (errno != EINTR) return false;
    }
}

// On failure ip and port keep the caller's values.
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

} // namespace

BufferedStream::BufferedStream(int sock, int readTimeoutMs, int writeTimeoutMs)
    : sock_(sock), readTimeoutMs_(readTimeoutMs), writeTimeoutMs_(writeTimeoutMs) {
    Address(sock_, true, peerIp_, peerPort_);
    Address(sock_, false, localIp_, localPort_);
}

// The buffer is asked first, because a poll cannot see bytes already taken off the socket.
bool BufferedStream::is_readable() const { return in_ < filled_ || WaitFor(sock_, POLLIN, readTimeoutMs_); }

bool BufferedStream::is_writable() const { return WaitFor(sock_, POLLOUT, writeTimeoutMs_); }

ssize_t BufferedStream::read(char* ptr, size_t size) {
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
    // May hand out less than asked for: the rest of the buffer is returned without waiting for
    // more.
    size_t n = std::min(size, filled_ - in_);
    std::memcpy(ptr, buffer_ + in_, n);
    in_ += n;
    return ssize_t(n);
}

ssize_t BufferedStream::write(const char* ptr, size_t size) {
    out_.append(ptr, size);
    if (out_.size() >= kFlushBytes && !Flush()) return -1;
    return ssize_t(size);
}

void BufferedStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    ip = peerIp_;
    port = peerPort_;
}

void BufferedStream::get_local_ip_and_port(std::string& ip, int& port) const {
    ip = localIp_;
    port = localPort_;
}

bool BufferedStream::Flush() {
    size_t sent = 0;
    while (sent < out_.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that would end the process. MSG_DONTWAIT makes a full socket buffer return at once, so
        // that the write timeout applies.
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
    // Reached only when everything is out. After a failure out_ still holds the bytes already
    // sent, so the connection must be dropped, not flushed again.
    out_.clear();
    return true;
}

bool BufferedStream::WaitForRequest(int timeoutMs, const std::function<bool()>& stopping) {
    // The start of the next request may have arrived together with the last one.
    if (in_ < filled_) return true;
    // A fixed deadline on a clock that is never set back, so the short polls below add up to
    // timeoutMs.
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (stopping()) return false;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        if (WaitFor(sock_, POLLIN, int(std::min<long long>(left.count(), kStopCheckMs)))) return true;
    }
}

ssize_t BufferedStream::Receive(char* to, size_t size) {
    for (;;) {
        ssize_t n = ::recv(sock_, to, size, MSG_DONTWAIT);
        if (n >= 0) return n;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
        // Whatever is written must be out before waiting for the other side (an interim
        // "100 Continue", say).
        if (!Flush() || !WaitFor(sock_, POLLIN, readTimeoutMs_)) return -1;
    }
}

} // namespace server
