#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace services {

// Named text fields of a form POST, sent URL-encoded in this order.
using QmForm = std::vector<std::pair<std::string, std::string>>;

class HttpMulti;
struct ServiceSettings;

// One HTTP request over libcurl. It is driven by the pump on the main thread and is cancelled
// (taken off the wire) when the last reference to it goes.
class HttpTransfer {
public:
    // Starts a GET, or a form POST when `form` is given, under the settings' time-outs, size cap
    // and redirect limit. A URL that is not http or https fails at once, off the network.
    static std::shared_ptr<HttpTransfer> Start(const std::string& url, const QmForm* form,
                                               const ServiceSettings& settings);

    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    bool done() const { return done_; }
    // After done(): true for a 2xx answer read whole.
    bool succeeded() const { return succeeded_; }
    const std::string& body() const { return body_; }
    const std::string& error() const { return error_; }

private:
    friend class HttpMulti;
    HttpTransfer() = default;
    void Fail(std::string error);
    void Finish(int curlCode);
    static std::size_t OnData(char* data, std::size_t size, std::size_t count, void* self);

    void* easy_ = nullptr;     // CURL*
    void* headers_ = nullptr;  // curl_slist*
    std::shared_ptr<HttpMulti> multi_;
    std::string postBody_;
    std::string body_;
    std::string error_;
    std::vector<char> errorBuffer_;
    std::size_t maxBytes_ = 0;
    bool tooLarge_ = false;
    bool done_ = false;
    bool succeeded_ = false;
};

// Drives every transfer of the engine once per frame from its Update, on the timer node.
class QmHttpPump : public engine::Component {
public:
    QmHttpPump();
    // The pump's transfers, creating the pump on the timer node when there is none.
    static std::shared_ptr<HttpMulti> Multi();
    // Transfers on the wire, for tests and diagnostics.
    static std::size_t InFlight();
    // Forgets the pump (a new engine makes its own).
    static void ResetStatics();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<HttpMulti> multi_;
    static engine::Handle<QmHttpPump> instance_;
};

}  // namespace services
