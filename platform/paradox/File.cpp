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

// A file descriptor of the system.
class PosixFile : public File {
public:
    PosixFile(int fd, std::string path, bool writable) : File(std::move(path), writable), fd_(fd) {}
    ~PosixFile() override { ::close(fd_); }

    uint64_t size() const override {
        struct stat st;
        if (fstat(fd_, &st) != 0)
            throw fileError(ErrorKind::System, "Cannot read the file size", path());
        return static_cast<uint64_t>(st.st_size);
    }

    size_t readSome(uint64_t offset, uint8_t* out, size_t n) const override {
        size_t done = 0;
        while (done < n) {
            const ssize_t r = ::pread(fd_, out + done, n - done, static_cast<off_t>(offset + done));
            if (r < 0) {
                if (errno == EINTR) continue;
                throw fileError(ErrorKind::System, "Read error (" + errnoText(errno) + ")", path());
            }
            if (r == 0) break;
            done += static_cast<size_t>(r);
        }
        return done;
    }

    void write(uint64_t offset, const uint8_t* data, size_t n) override {
        if (!writable()) throw fileError(ErrorKind::ReadOnly, "The file is read-only", path());
        size_t done = 0;
        while (done < n) {
            const ssize_t r =
                ::pwrite(fd_, data + done, n - done, static_cast<off_t>(offset + done));
            if (r < 0) {
                if (errno == EINTR) continue;
                throw fileError(ErrorKind::System, "Write error (" + errnoText(errno) + ")",
                                path());
            }
            done += static_cast<size_t>(r);
        }
    }

    void checkStillAtPath() const override {
        struct stat open {
        }, named{};
        if (fstat(fd_, &open) != 0 || ::stat(path().c_str(), &named) != 0 ||
            open.st_dev != named.st_dev || open.st_ino != named.st_ino)
            throw fileError(ErrorKind::System,
                            "The file was removed or replaced since it was opened", path());
    }

    void sync() override {
        if (::fsync(fd_) != 0)
            throw fileError(ErrorKind::System,
                            "Cannot flush the file to disk (" + errnoText(errno) + ")", path());
    }

private:
    int fd_;
};

// The system's files and folders.
class PosixFileSystem : public FileSystem {
public:
    std::unique_ptr<File> open(const std::string& path, bool exclusive) override {
        bool writable = true;
        int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
            writable = false;
            fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        }
        if (fd < 0) {
            const int err = errno;
            if (err == ENOENT) throw fileError(ErrorKind::NotFound, "File not found", path);
            throw fileError(ErrorKind::System, "Cannot open the file (" + errnoText(err) + ")",
                            path);
        }
        struct stat st;
        if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            throw fileError(ErrorKind::NotATable, "Not a regular file", path);
        }
        // A file we may only read cannot be harmed by other readers: a read lock keeps writers
        // out.
        if (!lockWholeFile(fd, exclusive && writable)) {
            ::close(fd);
            throw fileError(ErrorKind::InUse, "File is in use", path);
        }
        return std::make_unique<PosixFile>(fd, path, writable);
    }

    std::unique_ptr<File> create(const std::string& path) override {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0) {
            const int err = errno;
            throw fileError(err == EACCES || err == EROFS || err == EPERM ? ErrorKind::ReadOnly
                                                                          : ErrorKind::System,
                            "Cannot create the file (" + errnoText(err) + ")", path);
        }
        return std::make_unique<PosixFile>(fd, path, true);
    }

    bool exists(const std::string& path) const override {
        struct stat st;
        return ::stat(path.c_str(), &st) == 0;
    }

    void remove(const std::string& path) override {
        if (::unlink(path.c_str()) != 0)
            throw fileError(ErrorKind::System, "Cannot remove the file (" + errnoText(errno) + ")",
                            path);
    }

    void syncFolder(const std::string& folder) override {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool ok = fd >= 0 && ::fsync(fd) == 0;
        const int err = errno;
        if (fd >= 0) ::close(fd);
        if (!ok)
            throw fileError(ErrorKind::System,
                            "Cannot flush the folder to disk (" + errnoText(err) + ")", folder);
    }

    bool folderWritable(const std::string& folder) const override {
        return ::access(folder.c_str(), W_OK) == 0;
    }

    std::vector<std::string> names(const std::string& folder) const override {
        std::vector<std::string> out;
        DIR* d = ::opendir(folder.c_str());
        if (!d) return out;
        while (dirent* e = ::readdir(d)) out.emplace_back(e->d_name);
        ::closedir(d);
        return out;
    }
};

FileSystem* installed = nullptr;

} // namespace

FileSystem& fileSystem() {
    static PosixFileSystem posix;
    return installed ? *installed : posix;
}

void setFileSystem(FileSystem* fs) {
    installed = fs;
}

std::unique_ptr<File> File::open(const std::string& path, bool exclusive) {
    return fileSystem().open(path, exclusive);
}

void File::readExact(uint64_t offset, uint8_t* out, size_t n, const char* what) const {
    if (readSome(offset, out, n) != n) throw damaged(what, path());
}

std::vector<uint8_t> File::readExact(uint64_t offset, size_t n, const char* what) const {
    std::vector<uint8_t> buf(n);
    readExact(offset, buf.data(), n, what);
    return buf;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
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
    const std::string prefix = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    const std::string wanted = stem + ext;
    FileSystem& fs = fileSystem();
    if (fs.exists(prefix + wanted)) return prefix + wanted;
    for (const std::string& n : fs.names(folderOf(path)))
        if (::strcasecmp(n.c_str(), wanted.c_str()) == 0) return prefix + n;
    return {};
}

} // namespace paradox
