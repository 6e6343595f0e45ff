/*
 * Converts the list of bundles between JSON text and BundleManifest. Parse checks the entries one
 * by one while it collects them, then checks the dependencies against the complete list. It throws
 * at the first problem, so a manifest it returns has unique plain names, well-formed hashes and
 * dependencies that are all listed.
 */
#include "content/bundles/BundleManifest.h"

#include <nlohmann/json.hpp>

#include "content/bundles/AssetBundle.h"
#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"

namespace content {

// Lists the allowed ASCII characters, so slashes, spaces and control characters are refused and a
// name stays a single path part. Dots are allowed inside a name, but not "." or ".." alone.
bool PlainBundleName(std::string_view name) {
    if (name.empty() || name.size() > 64 || name == "." || name == "..") return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

// The pointer leads into bundles, so adding or removing entries can invalidate it.
const BundleManifest::Entry* BundleManifest::Find(std::string_view name) const {
    for (const Entry& e : bundles) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

std::vector<std::string> BundleManifest::Names() const {
    std::vector<std::string> names;
    for (const Entry& e : bundles) names.push_back(e.name);
    return names;
}

BundleManifest BundleManifest::Parse(std::string_view text, const std::string& origin) {
    const std::optional<nlohmann::json> json = engine::TryParseJson<nlohmann::json>(text);
    if (!json || !json->is_object() || !json->contains("bundles") || !(*json)["bundles"].is_array())
        throw BundleError(origin + ": the manifest is no JSON object with a \"bundles\" list");
    BundleManifest m;
    std::size_t i = 0;
    for (const nlohmann::json& b : (*json)["bundles"]) {
        // Counts from 0: an error in the third entry names bundles[2].
        const std::string where = origin + ": bundles[" + std::to_string(i++) + "]";
        if (!b.is_object() || !b.contains("name") || !b["name"].is_string() || !b.contains("sha256") ||
            !b["sha256"].is_string())
            throw BundleError(where + ": needs a text \"name\" and \"sha256\"");
        Entry e;
        e.name = b["name"].get<std::string>();
        e.sha256 = b["sha256"].get<std::string>();
        if (!PlainBundleName(e.name)) throw BundleError(where + ": '" + e.name + "' is no plain bundle name");
        if (e.sha256.size() != 64 || e.sha256.find_first_not_of("0123456789abcdef") != std::string::npos)
            throw BundleError(where + ": \"sha256\" is not 64 lower-case hex digits");
        // The entry is not in the list yet, so a match can only be an earlier one.
        if (m.Find(e.name)) throw BundleError(where + ": '" + e.name + "' is listed twice");
        // The field may be left out, which means no dependencies.
        if (b.contains("dependencies")) {
            if (!b["dependencies"].is_array()) throw BundleError(where + ": \"dependencies\" is no list");
            for (const nlohmann::json& d : b["dependencies"]) {
                if (!d.is_string()) throw BundleError(where + ": a dependency is no text");
                e.dependencies.push_back(d.get<std::string>());
            }
        }
        m.bundles.push_back(std::move(e));
    }
    // Runs once all names are known, so an entry may depend on one listed after it. A bundle that
    // names itself is refused as well.
    for (const Entry& e : m.bundles) {
        for (const std::string& d : e.dependencies) {
            if (!m.Find(d) || d == e.name)
                throw BundleError(
                    engine::Log::Cat(origin, ": '", e.name, "' depends on '", d, "', which the manifest lacks"));
        }
    }
    return m;
}

std::string BundleManifest::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const Entry& e : bundles)
        list.push_back({{"name", e.name}, {"sha256", e.sha256}, {"dependencies", e.dependencies}});
    // The library keeps object keys sorted, so equal manifests give equal text, which the packed
    // main bundle needs to come out the same each time.
    return nlohmann::json{{"bundles", list}}.dump(2) + "\n";
}

}  // namespace content
