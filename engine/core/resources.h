// Resources by path: data files (sound lists, item-set files) and templates (what a designer
// would call a prefab: a builder function that makes an object). Content registers them at
// start-up under the paths the game asks for; nothing is read from the working directory.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

struct DataFile {
    std::string name;  // file name without folder or extension, e.g. "Skulls_Festive"
    std::string path;  // full resource path without extension
    std::string_view bytes;
};

// Builds a template's object tree under root (which the caller created, named after the path).
using TemplateBuilder = std::function<void(GameObject& root)>;

class Resources {
public:
    // The registry of the running program. Content registers into it once at start-up.
    static Resources& Shared();

    // bytes must outlive the registry (content embeds them in the program).
    void RegisterData(std::string path, std::string_view bytes);
    void RegisterTemplate(std::string path, TemplateBuilder builder);

    // nullptr when no data file has that path.
    const DataFile* LoadData(std::string_view path) const;
    // Every data file directly inside folder, ordered by name.
    std::vector<const DataFile*> LoadAllData(std::string_view folder) const;

    const TemplateBuilder* FindTemplate(std::string_view path) const;

private:
    std::map<std::string, DataFile, std::less<>> data_;
    std::map<std::string, TemplateBuilder, std::less<>> templates_;
};

}  // namespace engine
