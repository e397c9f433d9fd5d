#pragma once

#include <csignal>
#include <functional>
#include <sys/resource.h>

// Runs the write with the process's file size limit at limitBytes, so a longer write fails on
// the disk as on a full one.
inline bool underFileSizeLimit(rlim_t limitBytes, const std::function<bool()>& write)
{
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = limitBytes;
    setrlimit(RLIMIT_FSIZE, &limited);
    const bool ok = write();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    return ok;
}
