#pragma once
// Blocking HTTP(S) downloads into memory through libcurl; meant for a worker thread.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "core/result.hpp"

namespace tessera::updater {

struct DownloadOptions {
    std::size_t max_bytes = 1 << 20;
    // Schemes allowed for the address and any redirect, in libcurl's list form.
    std::string protocols = "http,https";
};

// Called after each received chunk; content_length is 0 when the server did not say.
using ChunkListener = std::function<void(std::size_t chunk_length, std::uint64_t content_length)>;

// libcurl's global set-up is not thread-safe: call this on the main thread before any worker starts.
void init_http_downloads();

// The schemes a redirect from `url` may lead to: an https address never hands over to plain
// http, whatever `protocols` allows for the first request.
std::string redirect_protocols(const std::string& url, const std::string& protocols);

// The body of a successful (2xx) response; a failure text names the address and the reason.
Result<std::string> download(const std::string& url, const DownloadOptions& options, const ChunkListener& on_chunk = {});

}  // namespace tessera::updater
