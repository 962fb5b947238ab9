#include "security/system_auth.hpp"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <openssl/crypto.h>

#include "core/file_descriptor.hpp"
#include "core/file_io.hpp"
#include "core/system_error.hpp"

extern char** environ;

namespace tessera::security {

namespace {

// How the child's three standard streams are connected.
struct ChildStreams {
    int stdin_fd = -1;  // -1: /dev/null
    int stderr_fd = -1;  // -1: /dev/null
};

// Starts `sudo` with `arguments`, found on the search path. Returns the child's id or the
// spawn error code. Our other descriptors are close-on-exec, so the child sees only these.
int spawn_sudo(const std::vector<std::string>& arguments, const ChildStreams& streams, pid_t& child) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (streams.stdin_fd >= 0) posix_spawn_file_actions_adddup2(&actions, streams.stdin_fd, STDIN_FILENO);
    else posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (streams.stderr_fd >= 0) posix_spawn_file_actions_adddup2(&actions, streams.stderr_fd, STDERR_FILENO);
    else posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    // The child starts with default signal handling whatever the host blocked or ignored.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> argv;
    std::string program = "sudo";
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (auto& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);

    const int error = posix_spawnp(&child, "sudo", &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return error;
}

// The child's exit status, or the wait error code as a negative number.
int wait_for(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -errno;
    }
    return status;
}

bool exited_cleanly(int status) { return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0; }

// A child that exits without reading its input must not take the host down with SIGPIPE:
// the signal is held back for this thread while writing and a pending one is dropped.
void write_ignoring_sigpipe(int fd, const std::string& bytes) {
    sigset_t pipe_only, previous;
    sigemptyset(&pipe_only);
    sigaddset(&pipe_only, SIGPIPE);
    sigset_t pending_before;
    sigpending(&pending_before);
    pthread_sigmask(SIG_BLOCK, &pipe_only, &previous);

    (void)write_all(fd, bytes);  // the exit code decides, not the write

    if (!sigismember(&pending_before, SIGPIPE)) {
        const timespec no_wait{0, 0};
        while (sigtimedwait(&pipe_only, nullptr, &no_wait) < 0 && errno == EINTR) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace

bool check_system_auth_available() {
    pid_t child = 0;
    if (spawn_sudo({"--version"}, {}, child) != 0) return false;
    return exited_cleanly(wait_for(child));
}

Result<bool> verify_system_auth(const std::string& password) {
    int input[2], errors[2];
    if (pipe2(input, O_CLOEXEC) != 0) return fail("System authentication not available: " + os_error_text(errno));
    FileDescriptor input_read(input[0]), input_write(input[1]);
    if (pipe2(errors, O_CLOEXEC) != 0) return fail("System authentication not available: " + os_error_text(errno));
    FileDescriptor errors_read(errors[0]), errors_write(errors[1]);

    pid_t child = 0;
    // -S: password from standard input; -k: ignore cached credentials; -v: validate only.
    const int spawn_error = spawn_sudo({"-S", "-k", "-v"}, {input_read.get(), errors_write.get()}, child);
    input_read.close();
    errors_write.close();
    if (spawn_error != 0) return fail("System authentication not available: " + os_error_text(spawn_error));

    std::string line = password + "\n";
    write_ignoring_sigpipe(input_write.get(), line);
    OPENSSL_cleanse(line.data(), line.size());
    input_write.close();

    const int status = wait_for(child);
    if (status < 0) return fail("System authentication failed: " + os_error_text(-status));

    // Leave no cached authentication behind, whatever the outcome.
    pid_t reset = 0;
    if (spawn_sudo({"-k"}, {}, reset) == 0) (void)wait_for(reset);
    return exited_cleanly(status);
}

}  // namespace tessera::security
