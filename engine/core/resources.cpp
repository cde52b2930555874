/*
 * Keeps data files and templates in two sorted maps keyed by path, filled by the Register calls
 * and then queried. Lookups return pointers into the maps, which stay valid as other paths are
 * added. Registering a path again replaces its entry in place.
 */
#include "engine/core/resources.h"

namespace engine {

Resources& Resources::Shared() {
    static Resources resources;
    return resources;
}

void Resources::RegisterData(std::string path, std::string_view bytes) {
    DataFile file;
    const size_t slash = path.find_last_of('/');
    file.name = slash == std::string::npos ? path : path.substr(slash + 1);
    file.path = path;
    file.bytes = bytes;
    data_[std::move(path)] = std::move(file);
}

void Resources::RegisterTemplate(std::string path, TemplateBuilder builder) {
    templates_[std::move(path)] = std::move(builder);
}

const DataFile* Resources::LoadData(std::string_view path) const {
    const auto it = data_.find(path);
    return it == data_.end() ? nullptr : &it->second;
}

std::vector<const DataFile*> Resources::LoadAllData(std::string_view folder) const {
    std::string prefix(folder);
    // The slash keeps out similarly named folders: "Sets" becomes "Sets/", which matches Sets/A
    // but not Sets2/A. An empty folder lists only paths without a slash.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::vector<const DataFile*> out;
    // Sorted keys put matches side by side, so the scan ends at the first mismatch; a further
    // slash means a subfolder.
    for (auto it = data_.lower_bound(prefix); it != data_.end() && it->first.starts_with(prefix);
         ++it)
        if (it->first.find('/', prefix.size()) == std::string::npos) out.push_back(&it->second);
    return out;  // the map keeps them ordered by path, so by name within the folder
}

const TemplateBuilder* Resources::FindTemplate(std::string_view path) const {
    const auto it = templates_.find(path);
    return it == templates_.end() ? nullptr : &it->second;
}

}  // namespace engine
