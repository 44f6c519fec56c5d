/*
 * Walks the shared objects loaded in the process and reopens those whose path contains the name of
 * a GL driver library, so that they stay loaded.
 */
#include "support/driver_pin.h"

#include <dlfcn.h>
#include <link.h>

#include <string_view>

namespace Testing {

void PinGlDriver() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            // A null name becomes an empty one, which matches none of the patterns.
            std::string_view name = info->dlpi_name != nullptr ? info->dlpi_name : "";
            bool driver = name.find("_dri.so") != std::string_view::npos ||
                          name.find("libEGL") != std::string_view::npos ||
                          name.find("libGLES") != std::string_view::npos ||
                          name.find("libLLVM") != std::string_view::npos ||
                          name.find("libgallium") != std::string_view::npos ||
                          name.find("libglapi") != std::string_view::npos;
            // RTLD_NOLOAD finds only what is already loaded, so this brings in no new library.
            if (driver) {
                // A second reference that is never released, and that marks the library as never unloaded.
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            // A nonzero result would end the walk at this library.
            return 0;
        },
        nullptr);
}

} // namespace Testing
