/*
 * Runs one HTTP request per coroutine: start a transfer, wait until it is done, then report the
 * outcome. GetRequest and PostRequest share Finished for the wait and Deliver for the outcome, and
 * their log lines go through Write. The transfer is held by the coroutine's frame, so destroying
 * the frame drops that reference.
 */
#include "services/http/QmHttpRequest.h"

#include <memory>

#include "services/http/LogRedaction.h"
#include "services/settings/ServiceSettings.h"

namespace services {

std::function<void(engine::LogLevel, const std::string&)> QmHttpRequest::showLog;

namespace {

void Write(engine::LogLevel level, const std::string& message) {
    // Redaction comes before the choice of sink, so showLog and the engine log get the same masked
    // text. A showLog hook receives every level, whatever directShowLog says.
    const std::string safe = RedactForLog(message);
    if (QmHttpRequest::showLog) {
        QmHttpRequest::showLog(level, safe);
        return;
    }
    if (level == engine::LogLevel::Info && !ServiceSettings::Current().directShowLog) return;
    engine::Log::Write(level, "[QmCommon]:" + safe);
}

// Awaited as a named local: g++ 12 destroys some temporaries of a co_await expression twice.
// The routine's frame keeps the transfer alive; the wait holds a plain pointer.
engine::WaitAwaitable Finished(const HttpTransfer& transfer) {
    return engine::WaitUntil([t = &transfer] { return t->done(); });
}

void Deliver(const char* kind, const std::string& url, const HttpTransfer& transfer,
             const HttpRequestCallBack& callback) {
    if (transfer.succeeded()) {
        Write(engine::LogLevel::Info, std::string(kind) + " success result:" + transfer.body());
        // The callback gets the body as received; only the logged copy is masked.
        if (callback.onSuccess) callback.onSuccess(transfer.body());
    } else {
        Write(engine::LogLevel::Error, std::string(kind) + " #url=" + url + " #erro:" + transfer.error());
        if (callback.onFail) callback.onFail(transfer.error());
    }
}

}  // namespace

engine::Routine QmHttpRequest::GetRequest(std::string url, HttpRequestCallBack callback) {
    Write(engine::LogLevel::Info, "GetRequest #url=" + url);
    std::shared_ptr<HttpTransfer> transfer = HttpTransfer::Start(url, nullptr, ServiceSettings::Current());
    engine::WaitAwaitable finished = Finished(*transfer);
    co_await finished;
    Deliver("GetRequest", url, *transfer, callback);
}

// The parameters are taken by value so that they live in the coroutine frame: url and callback are
// still needed after the wait, when the caller's arguments may be gone.
engine::Routine QmHttpRequest::PostRequest(std::string url, QmForm form, HttpRequestCallBack callback) {
    std::shared_ptr<HttpTransfer> transfer = HttpTransfer::Start(url, &form, ServiceSettings::Current());
    engine::WaitAwaitable finished = Finished(*transfer);
    co_await finished;
    Deliver("PostRequest", url, *transfer, callback);
}

}  // namespace services
