/*
 * Wraps POSIX calls and std::filesystem so that failures come back as false or nullopt instead of
 * exceptions from the file system calls. Reads take a whole regular file. Writes go to a temporary
 * file that is synced, closed and then renamed over the target, in that order, so a reader sees
 * either the old content or the complete new one.
 */
#include "engine/FileSystem.h"

#include "engine/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {
namespace fs = std::filesystem;

// write may take only part of the bytes, so the loop moves on by what was accepted, and a signal
// interruption just retries. On false, errno still holds the cause for the caller.
bool WriteAll(int fd, std::string_view bytes)
{
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Syncing the folder makes the rename itself last through a crash. It is best effort: the new file
// is already in place, so a failure here is not reported.
void SyncFolderOf(const std::string& path)
{
    std::string folder = fs::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

bool FileSystem::MakeDirectories(const std::string& path)
{
    if (path.empty()) return false;
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories returns false for a folder that already exists, so the result is judged
    // by whether a directory is there now.
    return fs::is_directory(path, ec);
}

bool FileSystem::IsDirectory(const std::string& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool FileSystem::IsFile(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<std::string> FileSystem::ReadFile(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    // Checking the open descriptor rather than the path ensures the file tested is the one read;
    // directories and devices are refused.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string text;
    // The size is only a hint to save reallocations; the loop reads until end of file, so a file
    // that grows meanwhile is still read on.
    text.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

bool FileSystem::WriteFileAtomic(const std::string& path, std::string_view bytes)
{
    // The temporary file sits beside the target because rename cannot cross file systems; the
    // process id keeps two processes from sharing one.
    std::string temp = path + ".tmp-" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    int failure = 0;
    // failure keeps the first error, since the later close could overwrite errno. Any failure up
    // to here skips the rename and leaves the old target untouched.
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) failure = errno;
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure == 0 && ::rename(temp.c_str(), path.c_str()) != 0) failure = errno;
    if (failure != 0) {
        Log::Error("cannot write " + path + ": " + std::strerror(failure));
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolderOf(path);
    return true;
}

bool FileSystem::RemoveFile(const std::string& path)
{
    return ::unlink(path.c_str()) == 0;
}

std::string FileSystem::DefaultProfileFolder()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rules say a relative value is to be ignored.
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/tillmart";
    const char* home = std::getenv("HOME");
    std::string homeFolder;
    // An empty HOME counts as unset; the user database comes next, then the current folder.
    if (home && home[0]) {
        homeFolder = home;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        homeFolder = pw->pw_dir;
    } else {
        homeFolder = ".";
    }
    return homeFolder + "/.local/share/tillmart";
}

} // namespace engine
