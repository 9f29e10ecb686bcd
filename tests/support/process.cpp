/*
 * Spawns a child with its three standard streams redirected to files, waits for it and reads the
 * files back. Since output goes to files, the child cannot block on a full pipe while the parent
 * waits.
 */
#include "tests/support/process.h"

#include "tests/support/temp_dir.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>

extern char** environ;

ProcessResult RunProcess(const std::vector<std::string>& argv) { return RunProcess(argv, std::nullopt); }

ProcessResult RunProcess(const std::vector<std::string>& argv, const std::optional<std::string>& input)
{
    TempDir dir;
    const std::string in = input ? dir.Write("in", *input) : "/dev/null";
    const std::string out = (dir.Path() / "out").string(), err = (dir.Path() / "err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The pointers refer to argv's own strings, which outlive the spawn; the list must end with a
    // null pointer.
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid;
    // posix_spawn does not search PATH, so argv[0] must be a path to the program.
    const int error = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start " + argv[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Read after the wait, when the child has finished writing. A child ended by a signal has no
    // exit code and gives -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.Read("out"), dir.Read("err")};
}
