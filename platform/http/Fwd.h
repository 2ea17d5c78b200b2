#pragma once
// Forward declarations of the HTTP module's types.

namespace platform::http {
enum class HttpResult;
class HttpRequest;
class IHttpTransport;
class FakeHttpTransport;
class HttpClientTransport;
class LoopbackHttpServer;
struct Http;
}  // namespace platform::http
