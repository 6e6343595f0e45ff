#pragma once

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "services/http/HttpTransfer.h"

namespace services {

// Outcome callbacks of one request; either may be empty.
struct HttpRequestCallBack {
    std::function<void(const std::string& body)> onSuccess;
    std::function<void(const std::string& error)> onFail;

    HttpRequestCallBack() = default;
    HttpRequestCallBack(std::function<void(const std::string&)> success, std::function<void(const std::string&)> fail)
        : onSuccess(std::move(success)), onFail(std::move(fail)) {}
};

// HTTP GET and form POST as routines on the main thread:
//   owner.StartCoroutine(QmHttpRequest::GetRequest(url, {onBody, onError}));
// Exactly one callback runs when the request ends: onSuccess for a 2xx answer, onFail for
// everything else (transport error, HTTP error status, time-out, oversized answer, bad URL).
// None runs when the routine's owner is destroyed or deactivated first; the request is then
// cancelled. Limits come from ServiceSettings when the routine starts.
class QmHttpRequest {
public:
    static engine::Routine GetRequest(std::string url, HttpRequestCallBack callback);
    static engine::Routine PostRequest(std::string url, QmForm form, HttpRequestCallBack callback);

    // Where the request lines go, already stripped of identifiers and credentials. Empty: the
    // services log gate ("[QmCommon]:" prefix; information lines only with directShowLog).
    static std::function<void(engine::LogLevel level, const std::string& message)> showLog;
};

}  // namespace services
