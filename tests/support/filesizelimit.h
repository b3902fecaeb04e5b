#pragma once

#include <functional>

#include <sys/resource.h>

// Runs `save` in a child process whose file-size limit makes every write beyond limitBytes fail
// (running as root, file modes cannot make a write fail); true when the child reported success.
bool saveUnderSizeLimit(const std::function<bool()> &save, rlim_t limitBytes);
