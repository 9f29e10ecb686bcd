/*
 * Saves a variable's old state, applies the new one, and restores the old in the destructor.
 */
#pragma once
// An environment variable set, or unset, for the guard's life.

#include <cstdlib>
#include <optional>
#include <string>

class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const std::optional<std::string>& value) : FName(std::move(name))
    {
        // Copied, since setenv may invalidate the pointer. A variable that was unset leaves FSaved
        // empty, so it is unset again afterwards, not set to an empty string.
        if (const char* old = std::getenv(FName.c_str())) FSaved = old;
        Set(value);
    }
    ~ScopedEnvironment() { Set(FSaved); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Set(const std::optional<std::string>& value)
    {
        if (value)
            ::setenv(FName.c_str(), value->c_str(), 1);
        else
            ::unsetenv(FName.c_str());
    }

    std::string FName;
    std::optional<std::string> FSaved;
};
