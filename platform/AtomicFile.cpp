/*
 * Implements file reads and replace-by-rename writes on POSIX descriptors, retrying each system
 * call interrupted by a signal. A write exclusively creates a uniquely named temporary file beside
 * the target, writes, fsyncs and closes it, renames it over the target and fsyncs the folder so
 * the rename survives a crash. The temporary name is the target's name plus a mark and eight
 * random letters, shortened at a UTF-8 boundary to fit the folder's limit on a name's length.
 * Reads open without blocking and refuse anything that is not a regular file or passes the size
 * cap.
 */
#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <climits>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace ZYQsonics {

namespace {

int openRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        // O_CLOEXEC keeps the descriptor from passing into programs this process starts.
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        // write may take only part of the buffer; the loop carries on from where it stopped.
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
        // A file shorter than expected, for example one truncated after fstat, is a failure rather
        // than a read of fewer bytes.
        if (got == 0) return false;
        data += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

std::string randomLetters(size_t count) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 generator{std::random_device{}()};
    // sizeof counts the closing NUL, so the highest index is sizeof minus 2: 62 characters at
    // indices 0 to 61.
    std::uniform_int_distribution<size_t> pick(0, sizeof(kLetters) - 2);
    std::string letters(count, 'x');
    for (char& letter : letters) letter = kLetters[pick(generator)];
    return letters;
}

size_t nameLengthLimit(const std::string& folder) {
    const long limit = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    // pathconf gives -1 when the folder has no limit or the query fails; NAME_MAX is used then.
    return limit > 0 ? static_cast<size_t>(limit) : NAME_MAX;
}

// The length of the longest start of `name` no longer than `length` bytes that does not end
// inside a UTF-8 character (a character's continuation bytes are 10xxxxxx).
size_t cutBetweenCharacters(const std::string& name, size_t length) {
    // Example: cutting at 5 where bytes 4 to 6 hold one 3-byte character finds byte 5 a
    // continuation byte, backs up to 4 and keeps bytes 0 to 3.
    while (length > 0 && length < name.size() && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) {
        --length;
    }
    return length;
}

// "PATH.tmp-" and the letters, with the name part of PATH cut short when the whole name would
// pass the folder's limit on a name's length; empty with errno ENAMETOOLONG when PATH's own
// name passes it, as no file of that name can be made.
std::string temporaryPathBeside(const std::string& path, const std::string& letters) {
    static const std::string kMark = ".tmp-";
    const size_t slash = path.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    const size_t nameLength = path.size() - nameStart;
    const size_t limit = nameLengthLimit(folderOf(path));
    const size_t suffix = kMark.size() + letters.size();
    if (nameLength > limit || suffix > limit) {
        errno = ENAMETOOLONG;
        return {};
    }
    // Example: with a limit of 255, a 13-byte suffix (the mark and 8 letters) and a 250-byte name,
    // the name is cut to at most 242 bytes.
    const size_t kept = nameLength + suffix <= limit ? nameLength
                                                     : cutBetweenCharacters(path.substr(nameStart), limit - suffix);
    return path.substr(0, nameStart + kept) + kMark + letters;
}

// Makes the rename itself durable.
void syncFolder(const std::string& folder) {
    const int fd = openRetrying(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

FileReadStatus readWholeFile(const std::string& path, size_t maxSize, std::vector<uint8_t>* out) {
    // O_NONBLOCK keeps the open from waiting on a FIFO or device, which the regular-file check
    // then refuses.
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

int createTemporaryFileBeside(const std::string& path, std::string* temporaryPath) {
    constexpr int kAttempts = 64;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::string candidate = temporaryPathBeside(path, randomLetters(8));
        // An empty candidate means the name is too long, which no other random letters can change.
        if (candidate.empty()) return -1;
        // O_EXCL fails on any existing name, a dangling symbolic link included.
        const int fd = openRetrying(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
        if (fd >= 0) {
            *temporaryPath = candidate;
            return fd;
        }
        // Only a clash of names is worth another try; any other errno is left for the caller.
        if (errno != EEXIST) return -1;
    }
    return -1;
}

bool replaceWithTemporaryFile(const std::string& temporaryPath, const std::string& path) {
    if (std::rename(temporaryPath.c_str(), path.c_str()) != 0) {
        // errno is saved because unlink may overwrite it, so the caller still sees why the rename
        // failed.
        const int renameError = errno;
        ::unlink(temporaryPath.c_str());
        errno = renameError;
        return false;
    }
    syncFolder(folderOf(path));
    return true;
}

bool writeFileAtomically(const std::string& path, const void* data, size_t size) {
    std::string tempPath;
    const int fd = createTemporaryFileBeside(path, &tempPath);
    if (fd < 0) return false;
    bool ok = writeAll(fd, static_cast<const uint8_t*>(data), size) && ::fsync(fd) == 0;
    // The descriptor is closed even after a failed write, and a failing close fails the write too,
    // since some file systems report write errors only then.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        ::unlink(tempPath.c_str());
        return false;
    }
    return replaceWithTemporaryFile(tempPath, path);
}

}  // namespace ZYQsonics
