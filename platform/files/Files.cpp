/*
 * Carries out whole-file and folder operations with POSIX calls and std::filesystem, and turns a
 * system error into an IoError that holds the path and the system's own text. The text and byte
 * writers, and Copy through them, end in WriteAtomically, which asks FileFaults how many bytes it
 * may put down and whether its rename may go ahead, then reports the outcome back. Move has no
 * temporary file but consults the same rename fault. The folder listings share List, which fixes
 * their order. The four storage roots sit in one shared record and must be set before they are
 * read.
 */
#include "platform/files/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/files/FileFaults.h"
#include "platform/text/Utf16.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

struct Roots {
    std::string persistent, data, streaming, temporary;
};

// An empty string means "not set", so setting a root to an empty path makes its getter throw
// again.
const std::string& RootOrThrow(const std::string& root, const char* name) {
    if (root.empty()) throw MisuseError(std::string(name) + " is not set", "The runtime sets the storage roots before the game starts.");
    return root;
}

// The error number is passed by value because close and unlink can overwrite errno; a caller that
// cleans up first must save it before doing so.
[[noreturn]] void ThrowIo(const std::string& what, const std::string& path, int err) {
    throw IoError(what + " \"" + path + "\": " + std::strerror(err));
}

[[noreturn]] void ThrowIo(const std::string& what, const std::string& path, const std::error_code& ec) {
    throw IoError(what + " \"" + path + "\": " + ec.message());
}

// Joins byte pairs from `start`, which skips the byte-order mark. For FF FE 41 00 with start 2,
// little-endian, the one unit is (00 << 8) | 41 = 0x0041, "A". An odd last byte has no partner and
// is dropped.
std::string Utf16ToUtf8(const std::vector<uint8_t>& bytes, size_t start, bool bigEndian) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (size_t i = start; i + 1 < bytes.size(); i += 2)
        units += static_cast<char16_t>(bigEndian ? (bytes[i] << 8) | bytes[i + 1] : (bytes[i + 1] << 8) | bytes[i]);
    return utf16::ToUtf8(units);
}

// Writes to a fresh temporary file in the target's folder, flushes it to disk, then renames it
// over the target: readers see the old file or the new one, never a part.
void WriteAtomically(const std::string& path, const uint8_t* data, size_t size, mode_t mode) {
    static uint64_t counter = 0;  // names only; a process-wide count keeps them unique
    // The name extends the target's own path, so both lie in one folder and the rename need not
    // cross file systems. For "save.json", process 42 and count 3 it is "save.json.tmp42_3".
    const std::string tmp = path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    // O_EXCL makes the open fail if the name is already taken, rather than write into a file left
    // by someone else.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) ThrowIo("Could not write file", path, errno);
    // With 100 bytes to write and 60 left in the fault budget, the loop below writes 60; the check
    // after it then fails the write as a full disk would. With no fault armed this equals `size`.
    const size_t allowed = static_cast<size_t>(FileFaults::detail::Allowance(size));
    size_t done = 0;
    while (done < allowed) {
        // One call may take fewer bytes than asked, so each round goes on from `done`.
        const ssize_t n = ::write(fd, data + done, allowed - done);
        if (n < 0) {
            // A signal interrupted the call before it wrote anything; the same range is tried
            // again.
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            ::unlink(tmp.c_str());
            FileFaults::detail::Wrote(done);
            FileFaults::detail::Failed();
            ThrowIo("Could not write file", path, err);
        }
        done += static_cast<size_t>(n);
    }
    // Counted before the outcome is known, so the bytes of a write that fails further down are
    // included.
    FileFaults::detail::Wrote(done);
    // Shared ending for failures after the loop: removes the temporary file, leaves the target
    // untouched and throws. The caller's errno is copied into `err` before unlink can change it.
    const auto fail = [&](int err) {
        ::unlink(tmp.c_str());
        FileFaults::detail::Failed();
        ThrowIo("Could not write file", path, err);
    };
    if (allowed < size) {
        ::close(fd);
        fail(ENOSPC);
    }
    // The data must be on disk before the rename; otherwise a crash could leave the target's name
    // on a file whose contents never arrived. The result of close counts too, since some file
    // systems report a write error only there.
    if (::fsync(fd) != 0 || ::close(fd) != 0) fail(errno);
    if (FileFaults::detail::TakeRenameFault()) fail(EIO);
    if (::rename(tmp.c_str(), path.c_str()) != 0) fail(errno);
    FileFaults::detail::Completed();
}

// statx can succeed without a birth time, so the returned mask decides which field to use. If the
// call fails, as for a link whose target is gone, the result is the clock's epoch rather than an
// error.
std::chrono::system_clock::time_point CreationTime(const std::string& path) {
    struct statx sx {};
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &sx) == 0) {
        const statx_timestamp& t = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_mtime;
        return std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec)));
    }
    return {};
}

// Returns a complete listing or throws: an error while stepping ends the loop and is raised after
// it, so no caller receives a partial list.
std::vector<FileSystemEntry> List(const std::string& path) {
    std::error_code ec;
    if (!fs::is_directory(path, ec)) ThrowIo("Could not find a part of the path", path, ENOENT);
    std::vector<FileSystemEntry> entries;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        FileSystemEntry e;
        e.name = it->path().filename().string();
        e.path = path + "/" + e.name;
        // Kept apart from `ec` so that one entry whose type cannot be read does not end the
        // listing; that entry counts as not a folder.
        std::error_code typeEc;
        e.isDirectory = it->is_directory(typeEc);
        e.creationTime = CreationTime(e.path);
        entries.push_back(std::move(e));
    }
    if (ec) ThrowIo("Could not list folder", path, ec);
    // The directory iterator promises no order. Names compare byte by byte: "10" comes before "9",
    // and "B" before "a".
    std::sort(entries.begin(), entries.end(), [](const FileSystemEntry& a, const FileSystemEntry& b) { return a.name < b.name; });
    return entries;
}

}  // namespace

namespace FileRoots {
const std::string& PersistentDataPath() { return RootOrThrow(StaticState<Roots>::Get().persistent, "The persistent data path"); }
const std::string& DataPath() { return RootOrThrow(StaticState<Roots>::Get().data, "The application data path"); }
const std::string& StreamingAssetsPath() { return RootOrThrow(StaticState<Roots>::Get().streaming, "The streaming assets path"); }
const std::string& TemporaryCachePath() { return RootOrThrow(StaticState<Roots>::Get().temporary, "The temporary cache path"); }
void SetPersistentDataPath(std::string path) { StaticState<Roots>::Get().persistent = std::move(path); }
void SetDataPath(std::string path) { StaticState<Roots>::Get().data = std::move(path); }
void SetStreamingAssetsPath(std::string path) { StaticState<Roots>::Get().streaming = std::move(path); }
void SetTemporaryCachePath(std::string path) { StaticState<Roots>::Get().temporary = std::move(path); }
}  // namespace FileRoots

namespace File {

// False for a folder, and also when the path cannot be examined; it does not throw for either.
bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::vector<uint8_t> ReadAllBytes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) ThrowIo("Could not read file", path, errno);
    struct stat st {};
    // Opening a folder for reading succeeds, so that case is caught here, before any read.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        ThrowIo("Could not read file", path, EISDIR);
    }
    std::vector<uint8_t> bytes;
    uint8_t buf[65536];
    // Reads until a call returns 0 instead of relying on the size from fstat, so a file whose
    // length changes meanwhile is still read to its end.
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            ThrowIo("Could not read file", path, err);
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buf, buf + n);
    }
    ::close(fd);
    return bytes;
}

// The first bytes choose the decoding: EF BB BF 68 69 gives "hi", and FF FE or FE FF selects
// UTF-16 in little- or big-endian order. Without a mark the bytes are returned as they are, with
// no check that they are valid UTF-8.
std::string ReadAllText(const std::string& path) {
    const std::vector<uint8_t> b = ReadAllBytes(path);
    if (b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) return std::string(b.begin() + 3, b.end());
    if (b.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE) return Utf16ToUtf8(b, 2, false);
    if (b.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF) return Utf16ToUtf8(b, 2, true);
    return std::string(b.begin(), b.end());
}

void WriteAllText(const std::string& path, std::string_view text) {
    WriteAtomically(path, reinterpret_cast<const uint8_t*>(text.data()), text.size(), 0644);
}

void WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes) {
    WriteAtomically(path, bytes.data(), bytes.size(), 0644);
}

// The temporary file is created with 0600 and the umask can only take bits away, so the contents
// are at no point open to others, even when the file replaced had a wider mode.
void WriteAllBytesOwnerOnly(const std::string& path, std::span<const uint8_t> bytes) {
    WriteAtomically(path, bytes.data(), bytes.size(), 0600);
    // The mode above is filtered by the umask; the owner-only promise must hold regardless.
    if (::chmod(path.c_str(), 0600) != 0) ThrowIo("Could not protect file", path, errno);
}

void Delete(const std::string& path) {
    if (::unlink(path.c_str()) == 0) return;
    const int err = errno;
    if (err != ENOENT) ThrowIo("Could not delete file", path, err);
    // ENOENT covers both a missing file and a missing folder, so the parent is checked to tell
    // them apart. A bare name such as "b.txt" has no parent part and is accepted.
    const std::string folder = fs::path(path).parent_path().string();
    std::error_code ec;
    if (!folder.empty() && !fs::is_directory(folder, ec)) ThrowIo("Could not find a part of the path", path, ENOENT);
}

// The target is checked before the source is read, so an existing target is reported even if the
// source is missing. The contents pass through memory, and the copy gets the writer's mode, not
// the source's.
void Copy(const std::string& from, const std::string& to, bool overwrite) {
    if (!overwrite && fs::exists(to)) ThrowIo("Could not copy to", to, EEXIST);
    const std::vector<uint8_t> bytes = ReadAllBytes(from);
    WriteAllBytes(to, bytes);
}

void Move(const std::string& from, const std::string& to) {
    // A rename as the faults see it: it counts as a write, and a rename fault stops it.
    if (FileFaults::detail::TakeRenameFault()) {
        FileFaults::detail::Failed();
        ThrowIo("Could not move file to", to, EIO);
    }
    if (::rename(from.c_str(), to.c_str()) != 0) ThrowIo("Could not move file to", to, errno);
    FileFaults::detail::Completed();
}

}  // namespace File

namespace Directory {

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

void CreateDirectory(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // is_directory also resets `ec`. If something other than a folder holds the path, `ec` may be
    // clear here, so a "not a directory" error is supplied instead.
    if (ec || !fs::is_directory(path, ec)) ThrowIo("Could not create folder", path, ec ? ec : std::make_error_code(std::errc::not_a_directory));
}

void Delete(const std::string& path, bool recursive) {
    std::error_code ec;
    // Without this check a missing folder would pass unnoticed, because remove and remove_all do
    // not treat a missing path as an error.
    if (!fs::is_directory(path, ec)) ThrowIo("Could not find a part of the path", path, ENOENT);
    if (recursive) fs::remove_all(path, ec);
    else fs::remove(path, ec);
    if (ec) ThrowIo("Could not delete folder", path, ec);
}

// Takes whatever List did not mark as a folder, not just regular files, and keeps its name order.
std::vector<std::string> GetFiles(const std::string& path) {
    std::vector<std::string> r;
    for (FileSystemEntry& e : List(path))
        if (!e.isDirectory) r.push_back(std::move(e.path));
    return r;
}

std::vector<std::string> GetDirectories(const std::string& path) {
    std::vector<std::string> r;
    for (FileSystemEntry& e : List(path))
        if (e.isDirectory) r.push_back(std::move(e.path));
    return r;
}

std::vector<FileSystemEntry> GetEntries(const std::string& path) { return List(path); }

}  // namespace Directory

}  // namespace platform
