#pragma once

#include <QLockFile>

#include <memory>

// One program of the system at a time: the lock "tessaline.lock" in the working directory, waited
// for at most waitMs. When another instance holds it, the untranslated box "Launch error" is shown
// (no parent) and null comes back; the caller then ends with exit code 1. The lock is released
// when the returned object goes.
std::unique_ptr<QLockFile> lockSingleInstance(int waitMs);
