#pragma once
// The program as if started from a given executable: its path globals point there
// (files beside it) and the settings hold their built-in defaults; both are put back
// afterwards.

#include "core/app/app_files.h"
#include "core/app/settings.h"

#include <string>

class ScopedProgram {
public:
    explicit ScopedProgram(const std::string& exeName) : FExeName(AppExeName)
    {
        InitAppFiles(exeName);
        RestoreDefaultSettings();
    }
    ~ScopedProgram()
    {
        InitAppFiles(FExeName);
        RestoreDefaultSettings();
    }
    ScopedProgram(const ScopedProgram&) = delete;
    ScopedProgram& operator=(const ScopedProgram&) = delete;

private:
    std::string FExeName;
};
