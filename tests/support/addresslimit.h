#pragma once

// Runs a check in a child process whose address space may grow by no more
// than headroom bytes beyond what it has at the fork: the way to have an
// allocation fail on purpose. The limit stays with the child.

#include <QByteArray>
#include <QFile>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

// The child's exit status: body's result, 100 when the limit could not be set,
// or -1 when the child did not exit normally.
inline int exitStatusUnderAddressLimit(qint64 headroom, const std::function<int()> &body)
{
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        const qint64 used = [] {
            QFile status(QStringLiteral("/proc/self/status"));
            if (!status.open(QIODevice::ReadOnly))
                return qint64(-1);
            for (const QByteArray &line : status.readAll().split('\n'))
                if (line.startsWith("VmSize:"))
                    return line.simplified().split(' ').value(1).toLongLong() * 1024;
            return qint64(-1);
        }();
        const rlimit limit{rlim_t(used + headroom), RLIM_INFINITY};
        if (used < 0 || setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(100);
        _exit(body());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
