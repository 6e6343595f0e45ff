/*
 * Runs HTTP GET and form POST requests through curl without blocking the caller. Start checks the
 * URL, sets up a curl easy handle and adds it to the multi handle of a pump component, which is
 * created on first use. Each pump update moves the active transfers on; OnData collects the body
 * meanwhile, and Finish or Fail then marks the transfer done. Pump and transfers share ownership
 * of the multi handle, so either may go first, and destroying the pump fails whatever is still
 * active.
 */
#include "services/http/HttpTransfer.h"

#include <algorithm>
#include <mutex>

#include <curl/curl.h>

#include "engine/core/GameObject.h"
#include "engine/core/StaticResets.h"
#include "services/settings/ServiceSettings.h"
#include "services/timer/QmTimer.h"

namespace services {

// The curl multi handle of one pump; shared with its transfers so neither outlives the other.
class HttpMulti {
public:
    HttpMulti() : multi_(curl_multi_init()) {}
    ~HttpMulti() {
        if (multi_) curl_multi_cleanup(multi_);
    }
    HttpMulti(const HttpMulti&) = delete;
    HttpMulti& operator=(const HttpMulti&) = delete;

    bool Add(HttpTransfer& transfer) {
        if (!multi_ || curl_multi_add_handle(multi_, static_cast<CURL*>(transfer.easy_)) != CURLM_OK) return false;
        active_.push_back(&transfer);
        return true;
    }

    void Remove(HttpTransfer& transfer) {
        // A second call does nothing, which matters because Poll removes a finished transfer and
        // its destructor asks again.
        auto it = std::find(active_.begin(), active_.end(), &transfer);
        if (it == active_.end()) return;
        active_.erase(it);
        curl_multi_remove_handle(multi_, static_cast<CURL*>(transfer.easy_));
    }

    // Moves every transfer on without blocking and marks the finished ones done.
    void Poll() {
        if (active_.empty()) return;
        int running = 0;
        const CURLMcode rc = curl_multi_perform(multi_, &running);
        if (rc != CURLM_OK) {
            FailAll(curl_multi_strerror(rc));
            return;
        }
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            char* owner = nullptr;
            // Start stored the transfer's address in the easy handle, which leads from curl's
            // message back to its owner.
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
            const CURLcode code = message->data.result;  // the message is gone once the handle is removed
            auto* transfer = reinterpret_cast<HttpTransfer*>(owner);
            Remove(*transfer);
            transfer->Finish(code);
        }
    }

    void FailAll(const std::string& error) {
        // Iterates over a copy because Remove erases from active_.
        std::vector<HttpTransfer*> all = active_;
        for (HttpTransfer* transfer : all) {
            Remove(*transfer);
            transfer->Fail(error);
        }
    }

    std::size_t size() const { return active_.size(); }

private:
    CURLM* multi_;
    // Not owning: a transfer takes itself off the list in its destructor, so no pointer outlives
    // its object.
    std::vector<HttpTransfer*> active_;
};

namespace {

constexpr const char* kAllowedProtocols = "http,https";

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Why the URL may not be fetched, or nothing.
std::optional<std::string> CheckUrl(const std::string& url) {
    CURLU* parsed = curl_url();
    if (!parsed) return "out of memory";
    std::optional<std::string> problem;
    // Without flags curl wants an explicit scheme, so a bare host name is reported as malformed.
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        problem = "malformed URL";
    } else {
        char* scheme = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || !scheme) {
            problem = "malformed URL";
        } else if (std::string_view(scheme) != "http" && std::string_view(scheme) != "https") {
            problem = "unsupported URL scheme (only http and https)";
        }
        curl_free(scheme);
    }
    curl_url_cleanup(parsed);
    return problem;
}

}  // namespace

// Never returns null: a request that cannot start comes back already done, with its error set.
std::shared_ptr<HttpTransfer> HttpTransfer::Start(const std::string& url, const QmForm* form,
                                                  const ServiceSettings& settings) {
    std::shared_ptr<HttpTransfer> transfer(new HttpTransfer());
    if (std::optional<std::string> problem = CheckUrl(url)) {
        transfer->Fail(*problem);
        return transfer;
    }
    InitCurlOnce();
    CURL* easy = curl_easy_init();
    if (!easy) {
        transfer->Fail("out of memory");
        return transfer;
    }
    // From here the transfer owns the handle, so the early returns below free it through the
    // destructor.
    transfer->easy_ = easy;
    transfer->maxBytes_ = settings.httpMaxResponseBytes;
    transfer->errorBuffer_.assign(CURL_ERROR_SIZE, '\0');

    bool ok = true;
    // After the first refused option the rest are skipped, and the one check of ok before queuing
    // covers them all.
    auto set = [&](CURLoption option, auto value) { ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK; };
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    set(CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, static_cast<long>(settings.httpMaxRedirects));
    set(CURLOPT_CONNECTTIMEOUT_MS, settings.httpConnectTimeoutMs);
    set(CURLOPT_TIMEOUT_MS, settings.httpTimeoutMs);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.httpMaxResponseBytes));
    set(CURLOPT_WRITEFUNCTION, &HttpTransfer::OnData);
    set(CURLOPT_WRITEDATA, static_cast<void*>(transfer.get()));
    set(CURLOPT_ERRORBUFFER, transfer->errorBuffer_.data());
    set(CURLOPT_PRIVATE, static_cast<void*>(transfer.get()));
    // curl keeps pointers to the body and the header list instead of copying them, so both live in
    // the transfer, and the body is complete before curl gets it. A field "a b" with the value
    // "1&2" is sent as a%20b=1%262.
    if (form) {
        for (const auto& [name, value] : *form) {
            char* n = curl_easy_escape(easy, name.c_str(), static_cast<int>(name.size()));
            char* v = curl_easy_escape(easy, value.c_str(), static_cast<int>(value.size()));
            ok = ok && n && v;
            if (n && v) {
                if (!transfer->postBody_.empty()) transfer->postBody_ += '&';
                transfer->postBody_.append(n).append("=").append(v);
            }
            curl_free(n);
            curl_free(v);
        }
        // An empty Expect keeps curl from waiting on "100 Continue" before sending larger forms.
        curl_slist* headers = curl_slist_append(nullptr, "Expect:");
        transfer->headers_ = headers;
        ok = ok && headers;
        set(CURLOPT_HTTPHEADER, headers);
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->postBody_.size()));
        set(CURLOPT_POSTFIELDS, transfer->postBody_.c_str());
    } else {
        set(CURLOPT_HTTPGET, 1L);
    }
    if (!ok) {
        transfer->Fail("request set-up failed");
        return transfer;
    }
    std::shared_ptr<HttpMulti> multi = QmHttpPump::Multi();
    if (!multi->Add(*transfer)) {
        transfer->Fail("request could not be queued");
        return transfer;
    }
    // Set only after Add succeeded, so the destructor leaves the list only if the transfer joined
    // it. The shared pointer also keeps the multi handle alive after the pump is gone.
    transfer->multi_ = std::move(multi);
    return transfer;
}

HttpTransfer::~HttpTransfer() {
    // The order matters: the easy handle leaves the multi handle before it is freed, and the
    // header list goes last because the easy handle refers to it.
    if (multi_) multi_->Remove(*this);
    if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
    if (headers_) curl_slist_free_all(static_cast<curl_slist*>(headers_));
}

std::size_t HttpTransfer::OnData(char* data, std::size_t size, std::size_t count, void* self) {
    auto* transfer = static_cast<HttpTransfer*>(self);
    const std::size_t bytes = size * count;
    // A body of exactly maxBytes_ is accepted. With a limit of 100 and 90 bytes held, a block of
    // 20 is refused and none of it is kept.
    if (transfer->body_.size() + bytes > transfer->maxBytes_) {
        transfer->tooLarge_ = true;
        return 0;  // curl stops the transfer with a write error
    }
    transfer->body_.append(data, bytes);
    return bytes;
}

void HttpTransfer::Fail(std::string error) {
    done_ = true;
    succeeded_ = false;
    body_.clear();
    error_ = std::move(error);
}

void HttpTransfer::Finish(int curlCode) {
    const auto code = static_cast<CURLcode>(curlCode);
    // Tested first because a block refused by OnData arrives here as a plain write error, which
    // would hide the real cause.
    if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
        Fail("response is larger than " + std::to_string(maxBytes_) + " bytes");
        return;
    }
    if (code != CURLE_OK) {
        // The buffer holds curl's detailed text when there is any; otherwise the general text for
        // the code is used.
        Fail(errorBuffer_[0] ? std::string(errorBuffer_.data()) : std::string(curl_easy_strerror(code)));
        return;
    }
    long status = 0;
    curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_RESPONSE_CODE, &status);
    // Redirects were followed, so this is the last response's status: 204 passes, 304 and 404
    // fail.
    if (status < 200 || status >= 300) {
        Fail("HTTP " + std::to_string(status));
        return;
    }
    done_ = true;
    succeeded_ = true;
}

engine::Handle<QmHttpPump> QmHttpPump::instance_;

namespace {
[[maybe_unused]] const bool kResetRegistered = engine::RegisterStaticReset(&QmHttpPump::ResetStatics);
}  // namespace

QmHttpPump::QmHttpPump() : multi_(std::make_shared<HttpMulti>()) {}

std::shared_ptr<HttpMulti> QmHttpPump::Multi() {
    // The pump is made on first use, and again after a reset has dropped the handle.
    if (!instance_) instance_ = &QmTimer::Node().AddComponent<QmHttpPump>();
    return instance_->multi_;
}

void QmHttpPump::ResetStatics() { instance_.Reset(); }

std::size_t QmHttpPump::InFlight() { return instance_ ? instance_->multi_->size() : 0; }

// Transfers advance only here; without updates a started request stays unfinished.
void QmHttpPump::Update() { multi_->Poll(); }

void QmHttpPump::OnDestroy() {
    // Waiting requests hear that they will not finish rather than wait for ever.
    multi_->FailAll("request cancelled: the HTTP pump was destroyed");
    // After a reset a newer pump may be registered, and it must stay so when the old one is
    // destroyed.
    if (instance_.Get() == this) instance_.Reset();
}

}  // namespace services
