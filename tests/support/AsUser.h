#pragma once
#include <functional>
#include <grp.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// What say() returns when user runs it: this process when that is the user already, else a
// child process that has become the user (root only), which hands the text back through a pipe.
inline std::string AsUser(uid_t user, const std::function<std::string()>& say) {
    if (user == ::geteuid())
        return say();
    int answer[2];
    if (::pipe(answer) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(answer[0]);
        if (::setgroups(0, nullptr) != 0 || ::setresgid(user, user, user) != 0 ||
            ::setresuid(user, user, user) != 0)
            ::_exit(1);
        const std::string said = say();
        const bool written =
            ::write(answer[1], said.data(), said.size()) == static_cast<ssize_t>(said.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(answer[1]);
    std::string said;
    char buffer[512];
    for (ssize_t got; (got = ::read(answer[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(got));
    ::close(answer[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? said : "the user's process failed";
}
