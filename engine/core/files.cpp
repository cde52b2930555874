#include "engine/core/files.h"

#include <dirent.h>
#include <fcntl.h>
#ifndef __EMSCRIPTEN__
#include <sys/file.h>
#endif
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

#ifdef __EMSCRIPTEN__
// The page keeps the data folder in the browser's storage; each finished write is copied there
// (the page's murklePersist coalesces writes made while a copy is under way).
EM_JS(void, PersistWrites, (), {
    if (Module["murklePersist"]) Module["murklePersist"]();
});
#else
// Nothing to copy outside the browser; the empty body lets WriteFileAtomically call it on every
// platform.
void PersistWrites() {}
#endif

// Reads errno, so callers build the message before they close or unlink, which could overwrite it.
std::string Reason(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

std::string DirectoryOf(const std::string& path) {
    // "save.dat" gives ".", "/save.dat" gives "/" and "/a/b/save.dat" gives "/a/b".
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& out, std::string& error,
                   size_t maxBytes) {
    // Opened without blocking, so a pipe or device put in the file's place is refused at once
    // instead of waiting forever for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = Reason("cannot open", path);
        return false;
    }
    struct stat info {};
    // fstat asks about the open descriptor, not the path, so the checks hold for the very file
    // that is read even if the name is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "not a regular file: " + path;
        ::close(fd);
        return false;
    }
    // Checked before the resize, so an oversized file costs no memory; exactly maxBytes is still
    // accepted.
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        error = "file too large: " + path + " (" + std::to_string(info.st_size) +
                " bytes; at most " + std::to_string(maxBytes) + ")";
        ::close(fd);
        return false;
    }
    out.resize(static_cast<size_t>(info.st_size));
    size_t done = 0;
    // read may deliver less than asked: 10 bytes arriving as 6 and then 4 take two rounds, with
    // done going 0, 6, 10.
    while (done < out.size()) {
        const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the file shrank under us: keep what was there
        done += static_cast<size_t>(n);
    }
    out.resize(done);
    ::close(fd);
    return true;
}

namespace {

// A name no other writer uses: the process, a per-process counter and the clock.
std::string UniqueTempName(const std::string& path) {
    static uint64_t counter = 0;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    char suffix[80];
    // Process 41 on its first call turns save.dat into save.dat.41.1, then up to six hex digits of
    // the clock, then .tmp. The name stays in the target's folder, so the later rename does not
    // cross file systems.
    std::snprintf(suffix, sizeof suffix, ".%ld.%llu.%llx.tmp", static_cast<long>(::getpid()),
                  static_cast<unsigned long long>(++counter),
                  static_cast<unsigned long long>(now) & 0xFFFFFFull);
    return path + suffix;
}

// Creates a fresh temporary file beside path: never an existing file, never through a link.
int CreateTemp(const std::string& path, std::string& temp, std::string& error) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        temp = UniqueTempName(path);
        const int fd =
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        // Only a name collision is worth another attempt; an error such as a missing folder would
        // just repeat.
        if (errno != EEXIST) break;
    }
    error = Reason("cannot create", temp);
    return -1;
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so one is supplied; otherwise Reason would
            // report a stale error.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Whether a write may replace what is at path: nothing, a regular file, or a link to a regular
// file (the link itself is replaced; what it points to is never written). Anything else (a
// folder, a device, a pipe, a link that leads nowhere or round in a loop, say a save on a drive
// that is not mounted) is refused, so a write never replaces what is not a file of ours.
bool MayReplace(const std::string& path, std::string& error) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return true;
        error = Reason("cannot examine", path);
        return false;
    }
    if (S_ISLNK(info.st_mode) && ::stat(path.c_str(), &info) != 0) {
        error = Reason("refusing to replace the link", path);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "refusing to write " + path + ": it is " + KindOf(info.st_mode) +
                ", not a regular file";
        return false;
    }
    return true;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                         std::string& error) {
    if (!MayReplace(path, error)) return false;
    std::string temp;
    const int fd = CreateTemp(path, temp, error);
    if (fd < 0) return false;
    auto fail = [&](const char* what) {
        error = Reason(what, temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    };
    if (!WriteAll(fd, bytes)) return fail("cannot write");
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOSYS) return fail("cannot flush");
    if (::close(fd) != 0) {
        error = Reason("cannot close", temp);
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        error = Reason("cannot replace", path);
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int dir = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    PersistWrites();
    return true;
}

int RemoveStaleTemporaries(const std::string& path) {
    const std::string folder = DirectoryOf(path);
    const size_t slash = path.find_last_of('/');
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        // The length test wants at least one character between the prefix and ".tmp". For save.dat
        // the limit is 9 + 4 = 13, so save.dat.tmp, with 12 characters, is kept although its start
        // and end both match.
        if (name.size() <= prefix.size() + 4 || !name.starts_with(prefix) ||
            !name.ends_with(".tmp"))
            continue;
        if (::unlink((folder + "/" + name).c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != ".." && IsRegularFile(folder + "/" + name))
            names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

bool RemoveFile(const std::string& path, std::string& error) {
    if (::unlink(path.c_str()) != 0) {
        error = Reason("cannot remove", path);
        return false;
    }
    PersistWrites();
    return true;
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) {
    // Otherwise the source's destructor would close the descriptor and drop the lock that has just
    // moved here.
    other.fd_ = -1;
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

FolderLock::~FolderLock() {
    Release();
}

void FolderLock::Release() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock
    fd_ = -1;
}

bool FolderLock::Acquire(const std::string& folder, std::string& error) {
    // A lock already held goes first, so a failed Acquire leaves the object holding nothing.
    Release();
    const std::string path = folder + "/.lock";
    // The file stays on disk after release; only the flock on it counts, not its existence.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason("cannot open the lock file", path);
        return false;
    }
#ifndef __EMSCRIPTEN__
    // The browser build has one game per page and no other process to keep out.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK ? "the data folder " + folder + " is in use by another game"
                                     : Reason("cannot lock", path);
        ::close(fd);
        return false;
    }
#endif
    fd_ = fd;
    return true;
}

bool FileExists(const std::string& path) {
    struct stat info {};
    // stat follows links and accepts any kind of entry: a folder gives true, a dangling link
    // false.
    return ::stat(path.c_str(), &info) == 0;
}

bool PathTaken(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 || errno != ENOENT;
}

bool MakeFolders(const std::string& path) {
    // Tries each prefix that ends before a slash, then the whole path: "/a/b" gives "/a" and
    // "/a/b". Starting at 1 keeps a leading slash from yielding an empty part.
    for (size_t at = 1; at <= path.size(); ++at) {
        if (at != path.size() && path[at] != '/') continue;
        const std::string part = path.substr(0, at);
        struct stat info {};
        if (::stat(part.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) return false;
            continue;
        }
        // EEXIST is fine: another process may have made the folder since the stat.
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}

std::string PersistentDataFolder(const std::string& app) {
#ifdef __EMSCRIPTEN__
    return "/" + app;  // the folder the page mounts on the browser's storage
#endif
    // An empty variable counts as unset. This one is used as it stands, without app appended.
    if (const char* dir = std::getenv("MURKLE_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/" + app;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/" + app;
    // With no home folder known, the data goes into a folder relative to the working directory.
    return app + "-data";
}

}  // namespace engine
