/*
 * Finds the handler for a path by cutting the path back one segment at a time until a stored key
 * matches.
 */
#include "httpd/ResourceTable.h"

namespace n7httpd {
namespace {

std::string_view withoutTrailingSlash(std::string_view path)
{
    if (!path.empty() && path.back() == '/') path.remove_suffix(1);
    return path;
}

}  // namespace

void ResourceTable::add(std::string_view path, RequestHandler handler)
{
    handlers_[std::string(withoutTrailingSlash(path))] = std::move(handler);
}

const RequestHandler* ResourceTable::find(std::string_view path) const
{
    std::string_view candidate = withoutTrailingSlash(path);
    for (;;) {
        const auto found = handlers_.find(candidate);
        if (found != handlers_.end()) return &found->second;
        const std::size_t slash = candidate.rfind('/');
        if (slash == std::string_view::npos) return nullptr;
        // "/api/alive/x" becomes "/api/alive" and matches that route, while "/api/alivex" becomes
        // "/api", so a route never matches part of a segment.
        candidate = candidate.substr(0, slash);
    }
}

}  // namespace n7httpd
