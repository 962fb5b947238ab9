/*
 * Checks that a command's JSON arguments hold a named string and hands that string over, or
 * returns a failure naming the command, the argument and the reason.
 */
#include "commands/arguments.hpp"

namespace tessera::commands {

namespace {

std::string invalid(const std::string& command, const std::string& argument, const std::string& reason) {
    return "invalid args `" + argument + "` for command `" + command + "`: " + reason;
}

}  // namespace

Result<std::string> string_argument(nlohmann::ordered_json& args, const std::string& command,
                                    const std::string& argument) {
    if (!args.is_object() || !args.contains(argument)) {
        return fail(invalid(command, argument, "command " + command + " missing required key " + argument));
    }
    auto& member = args.at(argument);
    if (!member.is_string()) {
        return fail(invalid(command, argument,
                            std::string("invalid type: ") + member.type_name() + ", expected a string"));
    }
    // The member stays in args, but its text has been moved away, so each argument should be taken
    // only once.
    return std::move(member.get_ref<std::string&>());
}

}  // namespace tessera::commands
