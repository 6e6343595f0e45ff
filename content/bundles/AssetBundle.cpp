/*
 * Opens zip archives held in memory, reads single assets from them and builds new ones. The
 * constructor opens the archive over the object's own bytes and lists its entry names; Read then
 * checks that list before it unpacks one entry. PackAssetBundle applies the same name rule when
 * writing, so what it packs passes the name check on opening. Failures of libzip are turned into
 * BundleError after its handles have been released.
 */
#include "content/bundles/AssetBundle.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include <openssl/evp.h>
#include <zip.h>

namespace content {
namespace {

// A fixed time for every entry, so that a bundle packed twice is the same file (and hash).
constexpr time_t kEntryTime = 1'700'000'000;

zip_t* Archive(void* archive) { return static_cast<zip_t*>(archive); }

// Names become paths under the data folder: relative, without ".." or empty parts.
bool SafeName(const std::string& name) {
    // A trailing slash marks a directory entry in a zip, so archives with such entries are refused
    // too. A NUL would cut the name short in libzip's C string calls.
    if (name.empty() || name.front() == '/' || name.back() == '/' || name.find('\\') != std::string::npos ||
        name.find('\0') != std::string::npos)
        return false;
    std::size_t start = 0;
    // The last part has no slash after it: end becomes the size and start moves past it, which
    // ends the loop. "a/../b" fails at its second part, "a//b" at the empty one.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

AssetBundle::AssetBundle(std::string name, std::string bytes, const std::string& origin)
    : name_(std::move(name)), origin_(origin), bytes_(std::move(bytes)) {
    // Checks the member, as the parameter has already been moved from, and does so before libzip
    // parses anything.
    if (bytes_.size() > kMaxBundleBytes)
        throw BundleError(origin_ + ": larger than " + std::to_string(kMaxBundleBytes) + " bytes");
    // libzip takes an empty file for an empty archive.
    if (bytes_.empty()) throw BundleError(origin_ + ": not a bundle (the file is empty)");
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer. It does not copy it either, so bytes_ must stay
    // unchanged for as long as the archive is open.
    zip_source_t* source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
    if (!archive) {
        const std::string why = zip_error_strerror(&error);
        // An opened archive owns its source; after a failed open it is still ours to free. The
        // error text is copied first because zip_error_fini releases it.
        if (source) zip_source_free(source);
        zip_error_fini(&error);
        throw BundleError(origin_ + ": not a bundle (" + why + ")");
    }
    zip_error_fini(&error);
    archive_ = archive;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* entry = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
        // A name libzip cannot give becomes an empty one, which SafeName refuses.
        const std::string entryName = entry ? entry : "";
        if (!SafeName(entryName)) {
            // The destructor does not run for an object whose constructor throws, so the archive
            // is closed here.
            zip_discard(archive);
            archive_ = nullptr;
            throw BundleError(origin_ + ": holds an asset named '" + entryName + "', which is no safe relative path");
        }
        assets_.push_back(entryName);
    }
}

AssetBundle::~AssetBundle() {
    // Closes without writing anything back. Members are destroyed after this body, so bytes_ is
    // still alive here.
    if (archive_) zip_discard(Archive(archive_));
}

bool AssetBundle::Contains(const std::string& asset) const {
    return std::find(assets_.begin(), assets_.end(), asset) != assets_.end();
}

std::string AssetBundle::Read(const std::string& asset) const {
    zip_t* archive = Archive(archive_);
    const std::string where = origin_ + ": asset '" + asset + "'";
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (!Contains(asset) || zip_stat(archive, asset.c_str(), 0, &stat) != 0) throw BundleError(where + " is missing");
    // The announced size is checked before it is used to allocate the result.
    if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > kMaxAssetBytes)
        throw BundleError(where + " is larger than " + std::to_string(kMaxAssetBytes) + " bytes");
    zip_file_t* file = zip_fopen(archive, asset.c_str(), 0);
    if (!file) throw BundleError(where + " cannot be opened (" + zip_strerror(archive) + ")");
    std::string out(static_cast<std::size_t>(stat.size), '\0');
    const zip_int64_t read = zip_fread(file, out.data(), out.size());
    // One byte more than announced would be a lie about its size.
    char extra = 0;
    // Tries for one more byte only after a full read. An extra byte (1) and a read error (-1) both
    // count as damage; an intact asset of 10 bytes gives 10 and then 0.
    const zip_int64_t more = read == static_cast<zip_int64_t>(out.size()) ? zip_fread(file, &extra, 1) : 0;
    // Copied before the file is closed, because the text belongs to its handle.
    const std::string fileError = zip_file_strerror(file);
    zip_fclose(file);
    if (read != static_cast<zip_int64_t>(out.size()) || more != 0)
        throw BundleError(where + " is damaged (" + fileError + ")");
    return out;
}

std::string PackAssetBundle(const std::vector<std::pair<std::string, std::string>>& assets) {
    // All names are checked before libzip allocates anything, so this throw has nothing to
    // release.
    for (const auto& asset : assets) {
        if (!SafeName(asset.first)) throw BundleError("the asset name '" + asset.first + "' is no safe relative path");
    }
    zip_error_t error;
    zip_error_init(&error);
    // No data and length 0 make an empty source in memory that grows as the archive is written.
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = target ? zip_open_from_source(target, ZIP_TRUNCATE, &error) : nullptr;
    if (!archive) {
        const std::string why = zip_error_strerror(&error);
        if (target) zip_source_free(target);
        zip_error_fini(&error);
        throw BundleError("cannot make a bundle (" + why + ")");
    }
    zip_error_fini(&error);
    // The archive is written into the source on close; kept so that it can be read back.
    zip_source_keep(target);
    for (const auto& [name, bytes] : assets) {
        // Only refers to the asset's bytes; they are read in zip_close, so the assets must live
        // until then.
        zip_source_t* data = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        // Without an overwrite flag a name given twice fails here and ends in the exception below.
        const zip_int64_t index = data ? zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // The archive takes over the data only when the add succeeds. The target needs its own
            // free after the discard, as zip_source_keep added a second reference.
            if (data) zip_source_free(data);
            zip_discard(archive);
            zip_source_free(target);
            throw BundleError("cannot add '" + name + "' to a bundle");
        }
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), kEntryTime, 0);
    }
    if (zip_close(archive) != 0) {
        const std::string why = zip_strerror(archive);
        // A failed close leaves the archive open, so it still has to be discarded.
        zip_discard(archive);
        zip_source_free(target);
        throw BundleError("cannot make a bundle (" + why + ")");
    }
    std::string out;
    zip_stat_t stat;
    if (zip_source_stat(target, &stat) == 0 && zip_source_open(target) == 0) {
        out.resize(static_cast<std::size_t>(stat.size));
        const zip_int64_t n = zip_source_read(target, out.data(), out.size());
        zip_source_close(target);
        // A short read empties the result, so that it reaches the throw below after the source has
        // been freed.
        if (n != static_cast<zip_int64_t>(out.size())) out.clear();
    }
    zip_source_free(target);
    if (out.empty()) throw BundleError("cannot make a bundle (its bytes could not be read back)");
    return out;
}

std::string Sha256Hex(const std::string& bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr);
    std::string hex;
    // Two digits and the closing NUL. The padding keeps a byte of 10 as "0a", so 32 bytes always
    // give 64 characters.
    char two[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(two, sizeof two, "%02x", digest[i]);
        hex += two;
    }
    return hex;
}

}  // namespace content
