#pragma once
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/result.hpp"

namespace tessera::storage {

// The page treats a document that is not JSON as absent and its next save overwrites it, so
// before handing such text over, its bytes are kept beside the document as
// "{name}.corrupt-{UTC timestamp}" — once per distinct content, so reading the same broken
// file at every start does not pile up copies. Valid JSON and blank text are left alone.
// The copy is best effort: a failure is returned for the record but must not fail the read.
// `readable_past_end`: as for check_json.
Result<void> keep_copy_if_not_json(const std::filesystem::path& document, std::string_view text,
                                   std::size_t readable_past_end = 0,
                                   std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

// "app.json.corrupt-20261215T121419Z"
std::string corrupt_copy_name(const std::string& document_name, std::chrono::system_clock::time_point when);

}  // namespace tessera::storage
