/*
 * Fetches a required string argument for the request handlers; a missing member and one of another
 * type give the same error, while an empty string is accepted.
 */
#include "shell/capabilities/capabilities.hpp"

namespace tessera::shell {

Result<std::string> string_member(const commands::Json& args, const char* name, const char* capability) {
    auto found = args.find(name);
    if (found == args.end() || !found->is_string())
        return fail(std::string("invalid args `") + name + "` for command `" + capability + "`: expected a string");
    return found->get<std::string>();
}

}  // namespace tessera::shell
