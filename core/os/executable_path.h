#pragma once
// Where the running program's file is, so that its dictionary and settings can sit
// beside it.

#include <string>

/// The real, absolute path of the running executable; throws std::runtime_error when
/// the system cannot tell.
std::string ExecutablePath();
