/*
 * Creates the fixed folders below the data folder and names the documents' places in it; the path
 * functions just join names and touch no disk.
 */
#include "storage/data_tree.hpp"

#include "storage/data_dir.hpp"
#include "storage/directories.hpp"

namespace tessera::storage {

Result<void> create_tree(const std::filesystem::path& data_folder) {
    for (std::string_view folder : kTreeFolders) {
        const auto path = (data_folder / folder).lexically_normal();
        // The first failure ends the loop and leaves the folders made so far. Calling again is
        // harmless, because existing folders are accepted.
        if (auto error = make_private_directories(path)) {
            return fail("Failed to create directory " + path_text(path) + ": " + error.message());
        }
    }
    return {};
}

std::filesystem::path app_document(const std::filesystem::path& data_folder) { return data_folder / "data" / "app.json"; }

std::filesystem::path secrets_document(const std::filesystem::path& data_folder) {
    return data_folder / "data" / "secrets.json";
}

std::filesystem::path key_file_document(const std::filesystem::path& data_folder) {
    return data_folder / "data" / ".keyfile";
}

}  // namespace tessera::storage
