#pragma once
// The program as if started from a given executable: its path globals point there
// (files beside it, the settings file among them), and back afterwards.

#include "core/app/app_files.h"

#include <string>

class ScopedProgram {
public:
    explicit ScopedProgram(const std::string& exeName) : FExeName(AppExeName) { InitAppFiles(exeName); }
    ~ScopedProgram() { InitAppFiles(FExeName); }
    ScopedProgram(const ScopedProgram&) = delete;
    ScopedProgram& operator=(const ScopedProgram&) = delete;

private:
    std::string FExeName;
};
