#include "HttpServer.h"

#include "Json.h"
#include "Texts.h"

#include <event2/buffer.h>
#include <event2/keyvalq_struct.h>

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdio>
#include <stdexcept>

namespace {

constexpr std::size_t kMaxHeadersSize = 16 * 1024;
// A client that sends nothing for this long loses its connection.
constexpr int kIdleSeconds = 60;

std::string readBody(evhttp_request* request) {
    evbuffer* input = evhttp_request_get_input_buffer(request);
    const std::size_t size = evbuffer_get_length(input);
    std::string body(size, '\0');
    if (size > 0) {
        evbuffer_copyout(input, body.data(), size);
    }
    return body;
}

} // namespace

HttpServer::HttpServer() : _base(event_base_new()), _http(_base ? evhttp_new(_base) : nullptr) {
    if (!_http) {
        throw std::runtime_error("cannot start the event loop");
    }
    evhttp_set_max_body_size(_http, kMaxBodySize);
    evhttp_set_max_headers_size(_http, kMaxHeadersSize);
    evhttp_set_timeout(_http, kIdleSeconds);
    evhttp_set_allowed_methods(_http, EVHTTP_REQ_GET | EVHTTP_REQ_POST | EVHTTP_REQ_HEAD);
    evhttp_set_gencb(_http, dispatch, this);
}

HttpServer::~HttpServer() {
    evhttp_free(_http);
    event_base_free(_base);
}

void HttpServer::route(std::string path, Method method, Handler handler) {
    _routes[std::move(path)] = {method, std::move(handler)};
}

int HttpServer::listen(const std::string& address, int port) {
    evhttp_bound_socket* socket =
        evhttp_bind_socket_with_handle(_http, address.c_str(), static_cast<ev_uint16_t>(port));
    if (!socket) {
        throw std::runtime_error("cannot listen on " + address + ":" + std::to_string(port));
    }
    sockaddr_storage bound{};
    socklen_t length = sizeof(bound);
    getsockname(evhttp_bound_socket_get_fd(socket), reinterpret_cast<sockaddr*>(&bound), &length);
    if (bound.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port);
    }
    return ntohs(reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
}

void HttpServer::run() {
    event_base_dispatch(_base);
}

void HttpServer::stop() {
    event_base_loopbreak(_base);
}

void HttpServer::send(evhttp_request* request, int status, const std::string& body, std::string_view contentType) {
    evkeyvalq* headers = evhttp_request_get_output_headers(request);
    evhttp_add_header(headers, "Content-Type", std::string(contentType).c_str());
    evhttp_add_header(headers, "Cache-Control", "no-store");
    evbuffer* output = evbuffer_new();
    evbuffer_add(output, body.data(), body.size());
    const char* reason = status == 200   ? "OK"
                         : status == 400 ? "Bad Request"
                         : status == 404 ? "Not Found"
                         : status == 405 ? "Method Not Allowed"
                                         : "Error";
    evhttp_send_reply(request, status, reason, output);
    evbuffer_free(output);
}

void HttpServer::dispatch(evhttp_request* request, void* self) {
    static_cast<HttpServer*>(self)->handle(request);
}

void HttpServer::handle(evhttp_request* raw) {
    const evhttp_uri* uri = evhttp_request_get_evhttp_uri(raw);
    const char* pathText = uri ? evhttp_uri_get_path(uri) : nullptr;
    const std::string path = pathText ? pathText : "";
    const auto found = _routes.find(path);
    if (found == _routes.end()) {
        send(raw, 404, errorReply("unknown path"));
        return;
    }
    const auto& [method, handler] = found->second;
    const evhttp_cmd_type command = evhttp_request_get_command(raw);
    const bool isAllowed =
        method == Method::post ? command == EVHTTP_REQ_POST : command == EVHTTP_REQ_GET || command == EVHTTP_REQ_HEAD;
    if (!isAllowed) {
        send(raw, 405, errorReply("wrong method"));
        return;
    }
    try {
        const char* query = uri ? evhttp_uri_get_query(uri) : nullptr;
        const std::string fields = method == Method::post ? readBody(raw) : std::string(query ? query : "");
        const char* host = evhttp_find_header(evhttp_request_get_input_headers(raw), "Host");
        Request request{raw, path, Form::parse(fields), texts::cleanHost(host ? host : "", "127.0.0.1")};
        Answer answer = handler(request);
        if (!answer.isKept) {
            send(raw, answer.status, answer.body, answer.contentType);
        }
    } catch (const RequestError& error) {
        send(raw, error.status(), errorReply(error.what()));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tinwall-server: %s: %s\n", path.c_str(), error.what());
        send(raw, 500, errorReply("server error"));
    }
}
