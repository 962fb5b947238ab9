/*
 * Fetches one address into a string with a libcurl easy handle. download sets the options and
 * blocks in curl_easy_perform, during which libcurl hands each piece of the body to on_data; the
 * two share a Transfer that lives on download's stack. on_data enforces the size limit, appends
 * the piece and informs the listener, and its too_large flag tells download afterwards why the
 * transfer stopped.
 */
#include "updater/http_download.hpp"

#include <cctype>
#include <memory>
#include <string_view>
#include <mutex>

#include <curl/curl.h>

namespace tessera::updater {

namespace {

// Points at download's own arguments and handle, so it is valid only during that call.
struct Transfer {
    CURL* curl = nullptr;
    const DownloadOptions* options = nullptr;
    const ChunkListener* on_chunk = nullptr;
    std::string body;
    bool too_large = false;
};

std::size_t on_data(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    // Checked before appending, so body never exceeds max_bytes: with a limit of 1048576, 1040000
    // bytes held and 16384 arriving would make 1056384 and stop the transfer. Reaching the limit
    // exactly is allowed.
    if (transfer.body.size() + length > transfer.options->max_bytes) {
        transfer.too_large = true;
        return 0;  // makes libcurl stop with a write error
    }
    transfer.body.append(data, length);
    // An empty listener, the default argument, would throw if called.
    if (*transfer.on_chunk) {
        // libcurl reports -1 for an unknown length, which is passed on as 0.
        curl_off_t content_length = -1;
        curl_easy_getinfo(transfer.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &content_length);
        (*transfer.on_chunk)(length, content_length > 0 ? static_cast<std::uint64_t>(content_length) : 0);
    }
    return length;
}

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

bool is_https(const std::string& url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

}  // namespace

std::string redirect_protocols(const std::string& url, const std::string& protocols) {
    return is_https(url) ? "https" : protocols;
}

void init_http_downloads() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

Result<std::string> download(const std::string& url, const DownloadOptions& options, const ChunkListener& on_chunk) {
    init_http_downloads();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) return fail("Failed to download " + url + ": libcurl could not start a transfer");
    Transfer transfer{curl.get(), &options, &on_chunk, {}, false};
    char error[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, options.protocols.c_str());
    const std::string redirects = redirect_protocols(url, options.protocols);
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, redirects.c_str());
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
    // Turns a status of 400 or above into an error code, so an error page is not returned as the
    // body.
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM on a worker thread
    curl_easy_setopt(c, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 20L);
    // A stalled server ends the transfer instead of holding the worker forever.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Tessera-Updater");
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, on_data);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    const CURLcode code = curl_easy_perform(c);
    // Tested before code, which for this stop would only tell of a write error.
    if (transfer.too_large)
        return fail("Failed to download " + url + ": the response is larger than " + std::to_string(options.max_bytes) +
                    " bytes");
    if (code != CURLE_OK) return fail("Failed to download " + url + ": " + (error[0] ? error : curl_easy_strerror(code)));
    return std::move(transfer.body);
}

}  // namespace tessera::updater
