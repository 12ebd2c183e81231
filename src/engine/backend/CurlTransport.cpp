/*
 * Carries out HTTP requests with libcurl on a thread of its own. start() queues a request under
 * the mutex and wakes the thread, which turns it into a Transfer, lets curl drive it and reports
 * the outcome through the completion callback. That callback runs on the transport's thread, with
 * the mutex not held, so it must not assume it is on the caller's. The multi handle and the
 * running transfers must outlast the thread's work, which fixes the order of shutdown.
 */
#include "engine/net/HttpTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <list>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {
namespace {

constexpr long kMaxRedirects = 5;
constexpr int kIdleWaitMilliseconds = 60'000;

// One request and its reply. curl points into it, so it stays where it was made.
class Transfer final {
public:
    // A request that starts on https may be redirected only to https, while one on http may go to
    // either.
    Transfer(unsigned id, HttpRequest request) : _id(id), _request(std::move(request)) {
        // Otherwise a large body waits for the server's go-ahead, which costs a round trip.
        _headers = curl_slist_append(nullptr, "Expect:");
        for (const std::string& header : _request.headers) {
            _headers = curl_slist_append(_headers, header.c_str());
        }

        set(CURLOPT_URL, _request.url.c_str());
        set(CURLOPT_HTTPHEADER, _headers);
        set(CURLOPT_USERAGENT, "Tinwall");
        set(CURLOPT_ACCEPT_ENCODING, "");
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_FOLLOWLOCATION, 1L);
        set(CURLOPT_MAXREDIRS, kMaxRedirects);
        set(CURLOPT_REDIR_PROTOCOLS_STR, curl_strnequal(_request.url.c_str(), "https:", 6) ? "https" : "http,https");
        set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(_request.connectTimeout.count()));
        set(CURLOPT_TIMEOUT_MS, static_cast<long>(_request.timeout.count()));
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_ERRORBUFFER, _error);
        set(CURLOPT_WRITEFUNCTION, &Transfer::receive);
        set(CURLOPT_WRITEDATA, this);
        // The size is given explicitly because a body may contain zero bytes. curl does not copy
        // the body, so it has to stay in _request until the transfer ends.
        if (_request.method == HttpRequest::Method::Post) {
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_request.body.size()));
            set(CURLOPT_POSTFIELDS, _request.body.data());
        }
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // This also takes the transfer out of its multi handle.
    ~Transfer() {
        // The handle still refers to the header list, so it is cleaned up first.
        curl_easy_cleanup(_handle);
        curl_slist_free_all(_headers);
    }

    unsigned getId() const { return _id; }
    CURL* getHandle() const { return _handle; }

    HttpResponse takeResponse(CURLcode result) {
        // This is how curl reports that receive() turned data away.
        if (result == CURLE_WRITE_ERROR) {
            return {.error = "the reply is too large"};
        }
        if (result != CURLE_OK) {
            // The buffer holds the more detailed text but may be empty, and then the general text
            // for the code serves.
            return {.error = _error[0] ? _error : curl_easy_strerror(result)};
        }
        long status = 0;
        curl_easy_getinfo(_handle, CURLINFO_RESPONSE_CODE, &status);
        // Success means that a reply arrived, whatever its status: a 404 counts too.
        return {.succeeded = true, .status = static_cast<int>(status), .body = std::move(_reply)};
    }

private:
    void set(CURLoption option, auto value) { curl_easy_setopt(_handle, option, value); }

    static std::size_t receive(char* bytes, std::size_t, std::size_t count, void* transfer) {
        auto& self = *static_cast<Transfer*>(transfer);
        // A reply of exactly the limit passes. With a limit of 100 and 90 bytes held, 10 more are
        // taken and 11 end the transfer.
        if (self._reply.size() + count > self._request.maxReplyBytes) {
            return CURL_WRITEFUNC_ERROR;
        }
        self._reply.append(bytes, count);
        return count;
    }

    unsigned _id;
    HttpRequest _request;
    CURL* _handle = curl_easy_init();
    curl_slist* _headers = nullptr;
    std::string _reply;
    char _error[CURL_ERROR_SIZE] = {};
};

// Runs all transfers on one thread, through a multi handle that keeps their connections open.
class CurlTransport final : public HttpTransport {
public:
    explicit CurlTransport(Completion onComplete) : _onComplete(std::move(onComplete)) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        _multi = curl_multi_init();
        // Started last, since work() uses the multi handle at once.
        _thread = std::jthread([this](std::stop_token stop) { work(stop); });
    }

    ~CurlTransport() override {
        // The stop must be requested before the wake-up, or the thread could wake, find no request
        // and go back to waiting. After the join nothing else touches _running, and its transfers
        // go before the multi handle they belong to. Requests still under way or waiting end
        // without a completion.
        _thread.request_stop();
        curl_multi_wakeup(_multi);
        _thread.join();
        _running.clear();
        curl_multi_cleanup(_multi);
        curl_global_cleanup();
    }

    void start(unsigned requestId, HttpRequest request) override {
        const std::scoped_lock lock(_mutex);
        _waiting.emplace_back(requestId, std::move(request));
        curl_multi_wakeup(_multi);
    }

private:
    void work(const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            startWaiting();
            int runningCount = 0;
            curl_multi_perform(_multi, &runningCount);
            completeFinished();
            // Returns early on network activity, on curl's own timers or on a wake-up. A wake-up
            // sent before the wait begins still counts, so a request queued just after
            // startWaiting() is not left for a minute.
            curl_multi_poll(_multi, nullptr, 0, kIdleWaitMilliseconds, nullptr);
        }
    }

    void startWaiting() {
        const std::scoped_lock lock(_mutex);
        for (auto& [id, request] : _waiting) {
            // A list never moves its elements, which matters because curl holds pointers into each
            // Transfer.
            curl_multi_add_handle(_multi, _running.emplace_back(id, std::move(request)).getHandle());
        }
        _waiting.clear();
    }

    void completeFinished() {
        int remaining = 0;
        while (const CURLMsg* message = curl_multi_info_read(_multi, &remaining)) {
            const auto transfer = std::ranges::find(_running, message->easy_handle, &Transfer::getHandle);
            // The result is read before the handle is removed, because the message does not
            // survive the removal.
            _onComplete(transfer->getId(), transfer->takeResponse(message->data.result));
            curl_multi_remove_handle(_multi, transfer->getHandle());
            _running.erase(transfer);
        }
    }

    Completion _onComplete;
    CURLM* _multi = nullptr;
    std::mutex _mutex;
    std::vector<std::pair<unsigned, HttpRequest>> _waiting;
    // Touched only by the thread.
    std::list<Transfer> _running;
    // Declared last, so the members it uses exist before it does.
    std::jthread _thread;
};

} // namespace

std::unique_ptr<HttpTransport> makeHttpTransport(HttpTransport::Completion onComplete) {
    return std::make_unique<CurlTransport>(std::move(onComplete));
}

} // namespace engine
