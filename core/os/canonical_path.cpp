/*
 * Turns paths into absolute or link-free form. WeaklyCanonicalPath splits a path at its first
 * missing step, lets RealPath resolve the part before it and appends the rest as text.
 */
#include "core/os/canonical_path.h"

#include "core/os/path_kind.h"
#include "core/os/system_calls.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace {

std::optional<std::string> RealPath(const std::string& path)
{
    // Given a null buffer, realpath allocates the result with malloc, so std::free has to release
    // it.
    const std::unique_ptr<char, decltype(&std::free)> real(SystemCalls.realpath(path.c_str(), nullptr), std::free);
    if (!real) return std::nullopt;
    return std::string(real.get());
}

} // namespace

std::string AbsolutePath(const std::string& path)
{
    if (path.starts_with('/')) return path;
    const std::unique_ptr<char, decltype(&std::free)> folder(SystemCalls.getcwd(nullptr, 0), std::free);
    if (!folder) return path;
    return (std::filesystem::path(folder.get()) / path).string();
}

std::string WeaklyCanonicalPath(const std::string& path)
{
    const PathKind whole = KindOf(path);
    if (whole == PathKind::Unknown) return {};
    if (whole != PathKind::Missing) return RealPath(path).value_or("");
    // The steps that exist are resolved by the system; the rest, which it cannot
    // know, are taken as they are written.
    const std::filesystem::path steps(path);
    // Step keeps its place after the loop, so the second loop goes on with the first missing step.
    auto step = steps.begin();
    std::filesystem::path existing;
    for (; step != steps.end(); ++step) {
        const std::filesystem::path longer = existing / *step;
        const PathKind kind = KindOf(longer.string());
        if (kind == PathKind::Unknown) return {};
        if (kind == PathKind::Missing) break;
        existing = longer;
    }
    std::filesystem::path result;
    if (!existing.empty()) {
        const std::optional<std::string> real = RealPath(existing.string());
        if (!real) return {};
        result = *real;
    }
    for (; step != steps.end(); ++step) result /= *step;
    // If /data/link points to /srv and new is missing, /data/link/new/../x becomes /srv/new/../x
    // and then /srv/x. A relative path whose first step is missing stays relative.
    return result.lexically_normal().string();
}
