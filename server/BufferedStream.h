#pragma once
// One connection of BufferedServer as httplib sees it: reads come from one buffer (a recv
// only when it is empty, a poll only when nothing is there yet), writes gather until Flush
// sends them at once.
#include <httplib.h>

#include <functional>
#include <string>

namespace server {

class BufferedStream : public httplib::Stream {
public:
    BufferedStream(int sock, int readTimeoutMs, int writeTimeoutMs);

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return sock_; }

    // Sends what was written; false when the connection failed or the write timed out.
    bool Flush();
    // True when a request (or its first bytes) is there within timeoutMs; false on a
    // closed connection, the timeout, or once stopping() says so (asked every 100 ms).
    bool WaitForRequest(int timeoutMs, const std::function<bool()>& stopping);

private:
    static constexpr size_t kFlushBytes = 64 * 1024;
    ssize_t Receive(char* to, size_t size);

    int sock_;
    int readTimeoutMs_;
    int writeTimeoutMs_;
    // Asked once: httplib asks for both with every request.
    std::string peerIp_, localIp_;
    int peerPort_ = 0, localPort_ = 0;
    char buffer_[16 * 1024];
    size_t in_ = 0;
    size_t filled_ = 0;
    std::string out_;
};

} // namespace server
