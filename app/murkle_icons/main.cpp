// murkle-icons FOLDER: writes the home-screen icons of the browser build (icon-192.png and
// icon-512.png) into FOLDER, painted by the game's own painter. Run at build time (under node in
// the browser build).
#include <stb_image_write.h>

#include <cstdio>
#include <string>
#include <vector>

#include "content/art.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: murkle-icons FOLDER\n");
        return 2;
    }
    for (const int size : {192, 512}) {
        const std::vector<uint8_t> rgba = murkle::content::PaintAppIcon(size);
        const std::string path = std::string(argv[1]) + "/icon-" + std::to_string(size) + ".png";
        if (!stbi_write_png(path.c_str(), size, size, 4, rgba.data(), size * 4)) {
            std::fprintf(stderr, "murkle-icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
