// Copies on disk of what the content makes at start (meshes, the pet's clips), in files of the
// data folder, so a later start reads them back instead of making them again. Each copy is filed
// under a digest of what it is made from and each file under the build that wrote it; anything
// that does not check out (another build, a damaged or cut-off file, a copy not in it) is made
// again and the file rewritten. They are copies only: losing one costs a slower start, never the
// look.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <span>

#include "content/common.h"
#include "engine/core/files.h"
#include "engine/core/world.h"

namespace murkle::content {
namespace {

using engine::render::Mesh;
using engine::render::MeshPtr;

constexpr char Magic[8] = {'M', 'K', 'K', 'E', 'P', 'T', '0', '1'};
constexpr size_t MaxFileBytes = size_t{16} << 20;
constexpr size_t MaxEntries = 32;  // a few bodies' and grounds' worth; the oldest go first

uint64_t Fnv(uint64_t h, const void* data, size_t n) {
    const auto* b = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i)
        h = (h ^ b[i]) * 1099511628211ull;
    return h;
}

// A check of a stored mesh's bytes, a word at a time (the file is read at every start).
uint64_t Checksum(std::span<const uint8_t> bytes) {
    uint64_t h = 0x6a09e667f3bcc909ull ^ bytes.size();
    size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        h = (h ^ word) * 0x9e3779b97f4a7c15ull;
        h ^= h >> 29;
    }
    return Fnv(h, bytes.data() + i, bytes.size() - i);
}

template <class T>
void Append(std::vector<uint8_t>& out, const T& value) {
    const auto* b = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), b, b + sizeof(T));
}
template <class T>
void AppendAll(std::vector<uint8_t>& out, const std::vector<T>& values) {
    const auto* b = reinterpret_cast<const uint8_t*>(values.data());
    out.insert(out.end(), b, b + values.size() * sizeof(T));
}

// Reads in order from a byte range; every read past the end fails and stays failed.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : at_(data), end_(data + size) {}
    template <class T>
    bool Get(T& value) {
        return Take(&value, sizeof(T));
    }
    template <class T>
    bool GetAll(std::vector<T>& values, size_t count) {
        if (count > Left() / sizeof(T)) return ok_ = false;
        values.resize(count);
        return Take(values.data(), count * sizeof(T));
    }
    bool Take(void* to, size_t n) {
        if (!ok_ || n > Left()) return ok_ = false;
        std::memcpy(to, at_, n);
        at_ += n;
        return true;
    }
    size_t Left() const { return static_cast<size_t>(end_ - at_); }
    const uint8_t* at() const { return at_; }
    void Skip(size_t n) { at_ += n; }

private:
    const uint8_t* at_;
    const uint8_t* end_;
    bool ok_ = true;
};

// A mesh as stored: its vertex and index counts, then each array whole.
std::vector<uint8_t> Encode(const Mesh& m) {
    std::vector<uint8_t> out;
    Append(out, static_cast<uint32_t>(m.positions.size()));
    Append(out, static_cast<uint32_t>(m.indices.size()));
    AppendAll(out, m.positions);
    AppendAll(out, m.normals);
    AppendAll(out, m.colors);
    AppendAll(out, m.uvs);
    AppendAll(out, m.indices);
    return out;
}

MeshPtr Decode(std::span<const uint8_t> bytes) {
    Reader in(bytes.data(), bytes.size());
    uint32_t vertices = 0, indices = 0;
    auto mesh = std::make_shared<Mesh>();
    if (!in.Get(vertices) || !in.Get(indices) || !in.GetAll(mesh->positions, vertices) ||
        !in.GetAll(mesh->normals, vertices) || !in.GetAll(mesh->colors, vertices) ||
        !in.GetAll(mesh->uvs, vertices) || !in.GetAll(mesh->indices, indices) || in.Left() != 0)
        return nullptr;
    for (uint32_t i : mesh->indices)
        if (i >= vertices) return nullptr;
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    return mesh;
}

// Only meshes with every array filled per vertex are stored: all the cloth makers give that.
bool Storable(const Mesh& m) {
    const size_t n = m.positions.size();
    return m.normals.size() == n && m.colors.size() == n && m.uvs.size() == n;
}

}  // namespace

KeptFile::KeptFile(std::string path, uint64_t build) : path_(std::move(path)), build_(build) {
    Reload();
}

void KeptFile::Load() {
    Reader in(file_.data(), file_.size());
    char magic[8] = {};
    uint64_t writer = 0;
    uint32_t count = 0;
    if (!in.Take(magic, sizeof magic) || std::memcmp(magic, Magic, sizeof magic) != 0 ||
        !in.Get(writer) || writer != build_ || !in.Get(count))
        return;
    std::vector<Entry> entries;
    for (uint32_t i = 0; i < count; ++i) {
        Entry e;
        uint64_t size = 0, sum = 0;
        if (!in.Get(e.digest) || !in.Get(size) || !in.Get(sum) || size > in.Left()) return;
        e.bytes = {in.at(), static_cast<size_t>(size)};  // read in place from the file's bytes
        in.Skip(static_cast<size_t>(size));
        if (Checksum(e.bytes) != sum) return;
        entries.push_back(std::move(e));
    }
    if (in.Left() == 0) entries_ = std::move(entries);
}

std::optional<std::span<const uint8_t>> KeptFile::Find(uint64_t digest) {
    if (released_) Reload();
    for (const Entry& e : entries_)
        if (e.digest == digest) return e.bytes;
    return std::nullopt;
}

void KeptFile::Used(uint64_t digest) {
    for (Entry& e : entries_)
        if (e.digest == digest) e.used = true;
    // Every copy read back and nothing to write: the file's bytes need not stay in memory (they
    // are read again should anything more be asked).
    if (!changed_ &&
        std::all_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.used; })) {
        entries_.clear();
        std::vector<uint8_t>().swap(file_);
        released_ = true;
    }
}

void KeptFile::Reload() {
    released_ = false;
    std::string error;
    if (engine::ReadWholeFile(path_, file_, error, MaxFileBytes)) Load();
    if (entries_.empty()) std::vector<uint8_t>().swap(file_);
}

void KeptFile::Put(uint64_t digest, std::vector<uint8_t> bytes) {
    if (path_.empty()) return;
    if (released_) Reload();  // the copies already there stay in the file
    std::erase_if(entries_, [&](const Entry& e) { return e.digest == digest; });
    Entry e;
    e.digest = digest;
    e.own = std::move(bytes);
    e.bytes = e.own;
    entries_.push_back(std::move(e));
    if (entries_.size() > MaxEntries) entries_.erase(entries_.begin(), entries_.end() - MaxEntries);
    changed_ = true;
}

KeptFile::~KeptFile() {
    if (changed_) Write();
}

void KeptFile::Write() const {
    // Written beside and renamed over, without waiting for the disk: a copy cut off by a crash
    // fails its check and is made again. Never written through a link left at the temporary name.
    const std::string temp = path_ + ".new";
    const int fd =
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return;
    bool ok = true;
    auto put = [&](const void* data, size_t n) {
        const auto* at = static_cast<const uint8_t*>(data);
        while (ok && n > 0) {
            const ssize_t wrote = ::write(fd, at, n);
            if (wrote < 0 && errno == EINTR) continue;
            ok = wrote > 0;
            if (ok) {
                at += wrote;
                n -= static_cast<size_t>(wrote);
            }
        }
    };
    const auto count = static_cast<uint32_t>(entries_.size());
    put(Magic, sizeof Magic);
    put(&build_, sizeof build_);
    put(&count, sizeof count);
    for (const Entry& e : entries_) {
        const uint64_t head[3] = {e.digest, e.bytes.size(), Checksum(e.bytes)};
        put(head, sizeof head);
        put(e.bytes.data(), e.bytes.size());
    }
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path_.c_str()) != 0) std::remove(temp.c_str());
}

uint64_t Digest::Add(const void* data, size_t n) {
    return value = Fnv(value, data, n);
}

namespace {

std::optional<uint64_t> BuildStamp() {
#ifdef __EMSCRIPTEN__
    return std::nullopt;  // the browser's storage is the save's alone
#else
    // This very program's file: any other build files its own copies.
    static const std::optional<uint64_t> stamp = []() -> std::optional<uint64_t> {
        struct stat self {};
        if (::stat("/proc/self/exe", &self) != 0) return std::nullopt;
        Digest build;
        build.Add(&self.st_size, sizeof self.st_size);
        build.Add(&self.st_mtim, sizeof self.st_mtim);
        return build.value;
    }();
    return stamp;
#endif
}

}  // namespace

KeptFile* KeptFileIn(std::unique_ptr<KeptFile>& file, const char* name) {
    const std::string& folder = engine::World::Current().dataPath;
    const std::optional<uint64_t> build = BuildStamp();
    if (folder.empty() || !build) return nullptr;
    const std::string path = folder + "/" + name;
    if (!file || file->path() != path) file = std::make_unique<KeptFile>(path, *build);
    return file.get();
}

MeshPtr Kept(const std::string& key, uint64_t digest, const std::function<MeshPtr()>& make) {
    return Cached(key, [&] {
        static std::unique_ptr<KeptFile> kept;
        KeptFile* file = KeptFileIn(kept, "meshes.cache");
        if (!file) return make();
        if (const auto bytes = file->Find(digest))
            if (MeshPtr mesh = Decode(*bytes)) {
                file->Used(digest);
                return mesh;
            }
        MeshPtr mesh = make();
        if (mesh && Storable(*mesh)) file->Put(digest, Encode(*mesh));
        return mesh;
    });
}

}  // namespace murkle::content
