/*
 * Builds the service settings in layers: built-in defaults, then a JSON file, then environment
 * variables, each layer overwriting the one before. The table kFields ties every setting to its
 * JSON place, its variable and its member, and both ApplyFile and ApplyEnvironment work from it.
 * They end in the same setters, SetText and SetCount, so a text or count meets the same limits
 * from either source. The first bad entry throws through Fail, and Load then returns nothing.
 */
#include "services/settings/ServiceSettings.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"
#include "engine/core/StaticResets.h"
#include "engine/core/TextFile.h"
#include "services/settings/Base64.h"

namespace services {

namespace {

constexpr int kMaxRedirectsLimit = 20;
constexpr size_t kBlockBytes = 16;
constexpr size_t kMaxFileBytes = size_t{64} * 1024;  // a dozen short settings

// The parts join as "where: key: reason". Callers pass a fixed reason or a range rather than the
// offending value, since that may be a secret.
[[noreturn]] void Fail(const std::string& where, std::string_view key, std::string_view reason) {
    throw std::runtime_error(where + ": " + std::string(key) + ": " + std::string(reason));
}

// Matches exact lower-case words only, so "True" is refused. When nothing matches, out keeps its
// old value.
bool ParseBool(std::string_view text, bool& out) {
    for (std::string_view yes : {"1", "true", "yes", "on"}) {
        if (text == yes) {
            out = true;
            return true;
        }
    }
    for (std::string_view no : {"0", "false", "no", "off"}) {
        if (text == no) {
            out = false;
            return true;
        }
    }
    return false;
}

// TooLarge is kept apart from NotWhole so that the caller can name the allowed range for a number
// that is whole but does not fit.
enum class Whole { Ok, NotWhole, TooLarge };

Whole ParseLong(std::string_view text, long long& out) {
    if (text.empty()) return Whole::NotWhole;
    std::string copy(text);
    char* end = nullptr;
    // strtoll sets errno only on failure, so an old ERANGE would otherwise make a good number look
    // too large.
    errno = 0;
    out = std::strtoll(copy.c_str(), &end, 10);
    // Parsing must reach the end of the text: "12x" stops at x and is not whole.
    if (!end || *end != '\0') return Whole::NotWhole;
    return errno == ERANGE ? Whole::TooLarge : errno == 0 ? Whole::Ok : Whole::NotWhole;
}

// One setting, as the file and the environment name it.
struct Field {
    const char* section;  // nullptr for a top-level key
    const char* key;
    const char* variable;
    enum class Kind { Text, Block, Url, Bool, Count } kind;  // Block: Base64 of 16 bytes
    // Which of the next three is set follows from kind: text for Text, Block and Url, flag for
    // Bool, setCount for Count. The setters use it without a null check, so a row must fill the
    // one for its kind.
    std::string ServiceSettings::*text = nullptr;
    bool ServiceSettings::*flag = nullptr;
    // A function rather than a member pointer, because the counts are stored as long, size_t and
    // int.
    void (*setCount)(ServiceSettings&, long long) = nullptr;
    // A count must be at least 1 unless its row says otherwise, so a time-out of 0 is refused.
    long long minCount = 1;
    // The limit is that of long, not long long, so that the cast in the time-out setters cannot
    // lose digits where long is 32 bits.
    long long maxCount = std::numeric_limits<long>::max();

    std::string Name() const { return section ? std::string(section) + "." + key : key; }
};

// A new setting needs one row here and a member in ServiceSettings; the file and environment code
// then pick it up. Only max_redirects gives its own range, 0 to 20.
const Field kFields[] = {
    {"aes", "decrypt_key", "NITRO_AES_KEY", Field::Kind::Text, &ServiceSettings::aesDecryptKey},
    {"aes", "iv", "NITRO_AES_IV", Field::Kind::Block, &ServiceSettings::aesIv},
    {"aes", "salt", "NITRO_AES_SALT", Field::Kind::Block, &ServiceSettings::aesSalt},
    {nullptr, "direct_show_log", "NITRO_SERVICES_LOG", Field::Kind::Bool, nullptr, &ServiceSettings::directShowLog},
    {"http", "connect_timeout_ms", "NITRO_HTTP_CONNECT_TIMEOUT_MS", Field::Kind::Count, nullptr, nullptr,
     [](ServiceSettings& s, long long v) { s.httpConnectTimeoutMs = static_cast<long>(v); }},
    {"http", "timeout_ms", "NITRO_HTTP_TIMEOUT_MS", Field::Kind::Count, nullptr, nullptr,
     [](ServiceSettings& s, long long v) { s.httpTimeoutMs = static_cast<long>(v); }},
    {"http", "max_response_bytes", "NITRO_HTTP_MAX_RESPONSE_BYTES", Field::Kind::Count, nullptr, nullptr,
     [](ServiceSettings& s, long long v) { s.httpMaxResponseBytes = static_cast<size_t>(v); }},
    {"http", "max_redirects", "NITRO_HTTP_MAX_REDIRECTS", Field::Kind::Count, nullptr, nullptr,
     [](ServiceSettings& s, long long v) { s.httpMaxRedirects = static_cast<int>(v); }, 0, kMaxRedirectsLimit},
    {"analytics", "base_url", "NITRO_ANALYTICS_URL", Field::Kind::Url, &ServiceSettings::analyticsBaseUrl},
    {"privacy", "image_base_url", "NITRO_PRIVACY_IMAGE_URL", Field::Kind::Url, &ServiceSettings::privacyImageBaseUrl},
    {"privacy", "company_subject", "NITRO_COMPANY_SUBJECT", Field::Kind::Text, &ServiceSettings::companySubject},
    {"privacy", "contact_email", "NITRO_CONTACT_EMAIL", Field::Kind::Text, &ServiceSettings::contactEmail},
};

// A null section matches top-level rows only, so "decrypt_key" outside "aes" is not found. The
// result points into kFields and stays valid.
const Field* FindField(const char* section, std::string_view key) {
    for (const Field& f : kFields) {
        const bool sameSection = section ? f.section && std::string_view(f.section) == section : !f.section;
        if (sameSection && key == f.key) return &f;
    }
    return nullptr;
}

void SetText(ServiceSettings& s, const Field& f, std::string value, const std::string& where) {
    // Empty text skips the checks for Block and Url, since empty means not configured.
    if (f.kind == Field::Kind::Block && !value.empty()) {
        // The decoding is only a check of shape and length; the member keeps the Base64 text.
        std::optional<std::string> bytes = Base64Decode(value);
        if (!bytes || bytes->size() != kBlockBytes) Fail(where, f.Name(), "must be Base64 of 16 bytes");
    }
    if (f.kind == Field::Kind::Url && !value.empty() && value.rfind("http://", 0) != 0 &&
        value.rfind("https://", 0) != 0) {
        Fail(where, f.Name(), "must start with http:// or https://");
    }
    s.*f.text = std::move(value);
}

[[noreturn]] void FailRange(const std::string& where, const Field& f) {
    Fail(where, f.Name(), "must be " + std::to_string(f.minCount) + " to " + std::to_string(f.maxCount));
}

void SetCount(ServiceSettings& s, const Field& f, long long value, const std::string& where) {
    if (value < f.minCount || value > f.maxCount) FailRange(where, f);
    f.setCount(s, value);
}

void ApplyJson(ServiceSettings& s, const Field& f, const nlohmann::json& value, const std::string& where) {
    switch (f.kind) {
        case Field::Kind::Text:
        case Field::Kind::Block:
        case Field::Kind::Url:
            if (!value.is_string()) Fail(where, f.Name(), "must be a string");
            SetText(s, f, value.get<std::string>(), where);
            break;
        case Field::Kind::Bool:
            if (!value.is_boolean()) Fail(where, f.Name(), "must be true or false");
            s.*f.flag = value.get<bool>();
            break;
        case Field::Kind::Count: {
            if (value.is_number_unsigned()) {
                // Compared as unsigned first, because converting to long long would turn
                // 18446744073709551615 into -1.
                if (value.get<unsigned long long>() > static_cast<unsigned long long>(f.maxCount)) FailRange(where, f);
                SetCount(s, f, value.get<long long>(), where);
                break;
            }
            if (value.is_number_integer()) {
                SetCount(s, f, value.get<long long>(), where);
                break;
            }
            // Anything that is not a number becomes NaN and fails the next test, so "5", true and
            // null get the same message as 1.5. A float without a fraction, such as 5000.0, goes
            // on.
            const double d = value.is_number_float() ? value.get<double>() : std::nan("");
            if (!std::isfinite(d) || std::floor(d) != d) Fail(where, f.Name(), "must be a whole number");
            // 1e20 is whole too, only too large for an integer: what it needs is the range.
            if (d < static_cast<double>(f.minCount) || d > static_cast<double>(f.maxCount)) FailRange(where, f);
            SetCount(s, f, static_cast<long long>(d), where);
            break;
        }
    }
}

// Lets ApplyFile tell a section given a plain value, such as "http": 5, from an unknown key.
bool IsSection(std::string_view key) {
    for (const Field& f : kFields) {
        if (f.section && key == f.section) return true;
    }
    return false;
}

void ApplyFile(ServiceSettings& s, const std::filesystem::path& file) {
    if (file.empty()) return;
    const std::string where = file.string();
    std::string text;
    try {
        text = engine::ReadTextFile(file, kMaxFileBytes);
    } catch (const engine::TextFileError& e) {
        // Only a missing file leaves the defaults in place; a file that exists but cannot be read
        // stops the load.
        if (e.kind() == engine::TextFileError::Kind::Missing) return;
        Fail(where, "(file)", e.what());
    }
    nlohmann::json doc;
    try {
        doc = engine::ParseJson(text);
    } catch (const engine::JsonTextError& e) {
        // The offset only: the file holds secrets, and the parser's reason may quote some of it.
        Fail(where, "(file)", "is not valid JSON at byte " + std::to_string(e.byte() + 1));
    }
    if (!doc.is_object()) Fail(where, "(file)", "must hold a JSON object");
    for (auto& [key, value] : doc.items()) {
        if (IsSection(key)) {
            if (!value.is_object()) Fail(where, key, "must be an object of settings");
            for (auto& [inner, innerValue] : value.items()) {
                const Field* f = FindField(key.c_str(), inner);
                // NOLINTNEXTLINE(performance-inefficient-string-concatenation): Fail throws, this runs once.
                if (!f) Fail(where, key + "." + inner, "is not a known setting");
                ApplyJson(s, *f, innerValue, where);
            }
        } else {
            const Field* f = FindField(nullptr, key);
            if (!f) Fail(where, key, "is not a known setting");
            ApplyJson(s, *f, value, where);
        }
    }
}

// Reads one variable per table row. An empty env function counts as no variables at all.
void ApplyEnvironment(ServiceSettings& s, const ServiceSettings::Environment& env) {
    for (const Field& f : kFields) {
        const char* raw = env ? env(f.variable) : nullptr;
        // A variable can therefore replace a file value but cannot blank it.
        if (!raw || !*raw) continue;  // unset and empty both leave the file's value
        const std::string where = std::string("environment ") + f.variable;
        std::string_view text(raw);
        switch (f.kind) {
            case Field::Kind::Text:
            case Field::Kind::Block:
            case Field::Kind::Url: SetText(s, f, std::string(text), where); break;
            case Field::Kind::Bool:
                // ParseBool writes straight into the member, and does so only for a word it knows.
                if (!ParseBool(text, s.*f.flag)) Fail(where, f.Name(), "must be 1/0, true/false, yes/no or on/off");
                break;
            case Field::Kind::Count: {
                long long v = 0;
                const Whole parsed = ParseLong(text, v);
                if (parsed == Whole::NotWhole) Fail(where, f.Name(), "must be a whole number");
                if (parsed == Whole::TooLarge) FailRange(where, f);
                SetCount(s, f, v, where);
                break;
            }
        }
    }
}

}  // namespace

// Built on first use, so static initialisers in other sources can call it. Every caller shares
// this one object, and assigning to the reference changes it for all of them.
ServiceSettings& ServiceSettings::Current() {
    static ServiceSettings settings;
    return settings;
}

namespace {
// A run loads its own after it makes its engine.
[[maybe_unused]] const bool kResetRegistered = engine::RegisterStaticReset([] { ServiceSettings::Current() = {}; });
}  // namespace

// The pointer belongs to the process environment, and a later change there may invalidate it;
// ApplyEnvironment copies or parses the text at once.
const char* ServiceSettings::SystemEnvironment(const char* name) { return std::getenv(name); }

// Works on a local object and leaves Current alone, so a throw changes no settings in force. With
// timeout_ms 10000 in the file and NITRO_HTTP_TIMEOUT_MS=5000, the result is 5000. A bad file
// value throws even if a variable would have replaced it, because the file is applied first.
ServiceSettings ServiceSettings::Load(const std::filesystem::path& file, const Environment& env) {
    ServiceSettings s;
    ApplyFile(s, file);
    ApplyEnvironment(s, env);
    return s;
}

}  // namespace services
