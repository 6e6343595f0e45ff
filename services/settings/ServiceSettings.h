#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace services {

// Deployment settings of the services layer. They come from a settings file and the environment
// at start-up, never from code: the secrets are empty until configured.
struct ServiceSettings {
    // Password the AES key is derived from (QmAESUtils); empty makes every AES call fail.
    std::string aesDecryptKey;
    // AES initialisation vector, Base64 of 16 bytes.
    std::string aesIv;
    // Salt of the AES key derivation, Base64 of 16 bytes.
    std::string aesSalt;
    // Lets the services layer's information lines into the log; warnings and errors always pass.
    bool directShowLog = false;
    // Time allowed to connect to a server, in milliseconds.
    long httpConnectTimeoutMs = 10'000;
    // Time allowed for a whole request, redirects included, in milliseconds.
    long httpTimeoutMs = 30'000;
    // Largest response body accepted, in bytes.
    std::size_t httpMaxResponseBytes = 1 << 20;
    // Redirects followed before a request fails.
    int httpMaxRedirects = 3;
    // Base address of the maker's analytics endpoint (http or https); empty: nothing is sent.
    std::string analyticsBaseUrl;
    // Address prefix of the privacy-terms pictures (http or https); empty: the terms show no pictures.
    std::string privacyImageBaseUrl;
    // Operating company's name on the privacy panel, unless the remote configuration names one.
    std::string companySubject;
    // Contact e-mail address on the privacy panel, unless the remote configuration names one.
    std::string contactEmail;

    // The settings in force; start-up replaces them with Load's result.
    static ServiceSettings& Current();

    // Looks a variable up; nullptr when it is not set.
    using Environment = std::function<const char*(const char* name)>;
    static const char* SystemEnvironment(const char* name);

    // Defaults, then the JSON file (an absent file is skipped), then the NITRO_* variables.
    // Throws std::runtime_error naming the file or variable, the key and the reason; never a value.
    static ServiceSettings Load(const std::filesystem::path& file, const Environment& env = SystemEnvironment);
};

}  // namespace services
