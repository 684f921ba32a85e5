#include "platform/paradox/File.h"

#include "platform/paradox/Error.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace paradox {

namespace {

WriteHook& writeHook() {
    static WriteHook hook;
    return hook;
}

std::string errnoText(int err) {
    return std::strerror(err);
}

// Open-file-description lock on the whole file: it belongs to this descriptor, so a second open
// in the same process conflicts with it just like one in another process.
bool lockWholeFile(int fd, bool exclusive) {
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = exclusive ? F_WRLCK : F_RDLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0; // to the end, however the file grows
    return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

} // namespace

void setWriteHookForTesting(WriteHook hook) {
    writeHook() = std::move(hook);
}

File::File(int fd, std::string path, bool writable)
    : fd_(fd), path_(std::move(path)), writable_(writable) {}

File::~File() {
    ::close(fd_);
}

std::unique_ptr<File> File::open(const std::string& path, bool exclusive) {
    bool writable = true;
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        writable = false;
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT) throw fileError(ErrorKind::NotFound, "File not found", path);
        throw fileError(ErrorKind::System, "Cannot open the file (" + errnoText(err) + ")", path);
    }
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw fileError(ErrorKind::NotATable, "Not a regular file", path);
    }
    // A file we may only read cannot be harmed by other readers: a read lock keeps writers out.
    if (!lockWholeFile(fd, exclusive && writable)) {
        ::close(fd);
        throw fileError(ErrorKind::InUse, "File is in use", path);
    }
    return std::unique_ptr<File>(new File(fd, path, writable));
}

uint64_t File::size() const {
    struct stat st;
    if (fstat(fd_, &st) != 0)
        throw fileError(ErrorKind::System, "Cannot read the file size", path_);
    return static_cast<uint64_t>(st.st_size);
}

size_t File::readSome(uint64_t offset, uint8_t* out, size_t n) const {
    size_t done = 0;
    while (done < n) {
        const ssize_t r = ::pread(fd_, out + done, n - done, static_cast<off_t>(offset + done));
        if (r < 0) {
            if (errno == EINTR) continue;
            throw fileError(ErrorKind::System, "Read error (" + errnoText(errno) + ")", path_);
        }
        if (r == 0) break;
        done += static_cast<size_t>(r);
    }
    return done;
}

void File::readExact(uint64_t offset, uint8_t* out, size_t n, const char* what) const {
    if (readSome(offset, out, n) != n) throw damaged(what, path_);
}

std::vector<uint8_t> File::readExact(uint64_t offset, size_t n, const char* what) const {
    std::vector<uint8_t> buf(n);
    readExact(offset, buf.data(), n, what);
    return buf;
}

void File::write(uint64_t offset, const uint8_t* data, size_t n) {
    if (!writable_) throw fileError(ErrorKind::ReadOnly, "The file is read-only", path_);
    if (writeHook()) writeHook()(path_, offset, n);
    size_t done = 0;
    while (done < n) {
        const ssize_t r = ::pwrite(fd_, data + done, n - done, static_cast<off_t>(offset + done));
        if (r < 0) {
            if (errno == EINTR) continue;
            throw fileError(ErrorKind::System, "Write error (" + errnoText(errno) + ")", path_);
        }
        done += static_cast<size_t>(r);
    }
}

void File::checkStillAtPath() const {
    struct stat open {
    }, named{};
    if (fstat(fd_, &open) != 0 || ::stat(path_.c_str(), &named) != 0 ||
        open.st_dev != named.st_dev || open.st_ino != named.st_ino)
        throw fileError(ErrorKind::System, "The file was removed or replaced since it was opened",
                        path_);
}

void File::sync() {
    if (::fsync(fd_) != 0)
        throw fileError(ErrorKind::System,
                        "Cannot flush the file to disk (" + errnoText(errno) + ")", path_);
}

std::string companionName(const std::string& path, const std::string& ext) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    std::string e = ext;
    if (hasExt && dot + 1 < path.size() && std::islower(static_cast<unsigned char>(path[dot + 1])))
        for (char& ch : e) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return (hasExt ? path.substr(0, dot) : path) + e;
}

std::string companionPath(const std::string& path, const std::string& ext) {
    const size_t slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
    const std::string prefix = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string wanted = stem + ext;
    struct stat st;
    if (::stat((prefix + wanted).c_str(), &st) == 0) return prefix + wanted;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return {};
    std::string found;
    while (dirent* e = ::readdir(d)) {
        if (::strcasecmp(e->d_name, wanted.c_str()) == 0) {
            found = prefix + e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

} // namespace paradox
