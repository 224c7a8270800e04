/*
 * Saves a text and a PNG picture as a numbered pair of files. The work runs in three stages: the
 * picture's path is resolved and checked, the whole picture is read into memory, and then the
 * first number whose two names can both be created is taken. Every failed save leaves through
 * refuse(), and the result is filled in only after both files have been flushed and closed.
 */
#include "desktop/JavaHalfShare.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <unistd.h>

#include "engine/assets/Files.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace desktop {

namespace {

constexpr int kMaxNumber = 100000;
const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The fixed false result lets a check log, set the reason and leave in one statement; the path
// goes to the log but not into `why`.
bool refuse(std::string& why, const std::string& reason, const std::string& path) {
    engine::log("share: %s (%s); nothing shared", reason.c_str(), path.c_str());
    why = reason;
    return false;
}

// Writes everything and flushes it to the disk; false leaves the caller to remove the file.
bool writeAll(std::FILE* f, const void* data, size_t size) {
    if (size && std::fwrite(data, 1, size, f) != size) return false;
    // fflush() hands the C library's buffer to the system, and only then can fsync() push those
    // bytes to the disk.
    if (std::fflush(f) != 0) return false;
    return ::fsync(fileno(f)) == 0;
}

}  // namespace

bool JavaHalfShare::save(const std::string& text, const std::string& picturePath, Saved& out,
                         std::string& why) const {
    std::error_code ec;
    const std::string writable = engine::Files::shared().getDataDir();
    // The home path is resolved too, because the containment test compares text: a data directory
    // reached through a link would not match the resolved picture path.
    fs::path home = fs::canonical(writable, ec);
    if (ec) return refuse(why, "the data directory cannot be used", writable);

    if (picturePath.empty()) return refuse(why, "no picture was given", "");
    fs::path given(picturePath);
    if (!given.is_absolute()) return refuse(why, "the picture path is not absolute", picturePath);
    // canonical() resolves "..", "." and symbolic links, so the containment test below sees
    // where the file really is.
    fs::path picture = fs::canonical(given, ec);
    if (ec) return refuse(why, "the picture does not exist", picturePath);
    // With home /d, the picture /d/pics/a.png gives "pics/a.png" and passes, while /d2/a.png gives
    // "../d2/a.png" and is refused, which a plain prefix comparison would miss.
    fs::path inside = picture.lexically_relative(home);
    if (inside.empty() || *inside.begin() == "..")
        return refuse(why, "the picture is not in the data directory", picturePath);
    if (!fs::is_regular_file(picture, ec))
        return refuse(why, "the picture is not a regular file", picturePath);
    uintmax_t size = fs::file_size(picture, ec);
    if (ec || size > kMaxPictureBytes)
        return refuse(why, "the picture is too large to be a share picture", picturePath);

    std::ifstream in(picture, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && in.fail()) return refuse(why, "the picture cannot be read", picturePath);
    // The length is tested first so that memcmp() does not read past a file shorter than the
    // signature.
    if (bytes.size() < sizeof kPngSignature ||
        std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0)
        return refuse(why, "the picture is not a PNG file", picturePath);

    fs::path folder = home / kFolder;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec))
        return refuse(why, "the shares folder cannot be created", folder.string());

    // Both names must be free: with share-1.png and share-2.txt present, 1 fails at the picture, 2
    // at the text, and 3 is used.
    for (int n = 1; n <= kMaxNumber; ++n) {
        std::string base = "share-" + std::to_string(n);
        fs::path png = folder / (base + ".png"), txt = folder / (base + ".txt");
        // "x": create only; an existing file of that name is never opened, let alone replaced.
        std::FILE* p = std::fopen(png.c_str(), "wbx");
        if (!p) {
            if (errno == EEXIST) continue;
            return refuse(why, std::string("the picture cannot be saved: ") + std::strerror(errno),
                          png.string());
        }
        std::FILE* t = std::fopen(txt.c_str(), "wbx");
        if (!t) {
            // Kept at once, since fclose() and remove() may overwrite errno before it is compared.
            int err = errno;
            std::fclose(p);
            fs::remove(png, ec);  // the empty file we just created
            if (err == EEXIST) continue;
            return refuse(why, std::string("the text cannot be saved: ") + std::strerror(err),
                          txt.string());
        }
        bool ok = writeAll(p, bytes.data(), bytes.size());
        // `ok` stands last in these lines so that the call before it runs even after a failure;
        // otherwise a failed write would leave a file open.
        ok = writeAll(t, text.data(), text.size()) && ok;
        ok = std::fclose(p) == 0 && ok;
        ok = std::fclose(t) == 0 && ok;
        if (!ok) {
            fs::remove(png, ec);
            fs::remove(txt, ec);
            return refuse(why, "the share could not be written completely", png.string());
        }
        out.picture = std::string(kFolder) + base + ".png";
        out.text = std::string(kFolder) + base + ".txt";
        engine::log("share: saved the picture as %s and the text as %s", out.picture.c_str(),
                    out.text.c_str());
        return true;
    }
    return refuse(why, "the shares folder is full", folder.string());
}

}  // namespace desktop
