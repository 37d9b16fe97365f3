#include "platform/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZYQsonics {

namespace {

int openRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool readAll(int fd, uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t got = ::read(fd, data, size);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) return false;
        data += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string uniqueSuffix() {
    static std::atomic<unsigned> counter{0};
    return ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
}

// Makes the rename itself durable.
void syncFolder(const std::string& folder) {
    const int fd = openRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FileReadStatus readWholeFile(const std::string& path, size_t maxSize, std::vector<uint8_t>* out) {
    const int fd = openRetrying(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT ? FileReadStatus::Missing : FileReadStatus::Failed;
    struct stat info {};
    FileReadStatus status = FileReadStatus::Ok;
    if (::fstat(fd, &info) != 0) {
        status = FileReadStatus::Failed;
    } else if (!S_ISREG(info.st_mode)) {
        status = FileReadStatus::NotRegularFile;
    } else if (static_cast<uint64_t>(info.st_size) > maxSize) {
        status = FileReadStatus::TooLarge;
    } else {
        std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size));
        if (readAll(fd, bytes.data(), bytes.size()))
            out->swap(bytes);
        else
            status = FileReadStatus::Failed;
    }
    ::close(fd);
    return status;
}

bool writeFileAtomically(const std::string& path, const void* data, size_t size,
                         const std::string& tempSuffix) {
    const std::string tempPath = path + (tempSuffix.empty() ? uniqueSuffix() : tempSuffix);
    const int fd = openRetrying(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0644);
    if (fd < 0) return false;
    bool ok = writeAll(fd, static_cast<const uint8_t*>(data), size) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tempPath.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(tempPath.c_str());
        return false;
    }
    syncFolder(folderOf(path));
    return true;
}

}  // namespace ZYQsonics
