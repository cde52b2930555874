// The files of content/resources, embedded at build time by embed_resources.cmake. Only
// content.cpp reads this table.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace murkle::content {

struct EmbeddedFile {
    std::string_view path;  // resource path: below resources/, without the extension
    const unsigned char* bytes;
    std::size_t size;
};

// In path order.
std::span<const EmbeddedFile> EmbeddedFiles();

}  // namespace murkle::content
