#pragma once
// Looking up a host name without handing the wait to anyone: a resolver that never
// answers must not keep a download from being aborted. The system's lookup runs on
// the C library's own helper thread; the caller polls, and may walk away from it.

#include <functional>
#include <optional>
#include <string>
#include <vector>

/// The addresses of host as text (IPv6 ones in brackets), in the system's order; an
/// empty list when the name has none; nothing when giveUp() turned true first.
/// giveUp is asked about ten times a second while the lookup runs.
using NameLookupFunction
    = std::function<std::optional<std::vector<std::string>>(const std::string& host, const std::function<bool()>& giveUp)>;

std::optional<std::vector<std::string>> LookUpName(const std::string& host, const std::function<bool()>& giveUp);
