/*
 * Lets mkdtemp choose a unique name, so tests running at the same time get separate folders.
 */
#include "tests/support/TempDirectory.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace Testing {

TempDirectory::TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "narrative-test-XXXXXX").string();
    // Replaces the six X's in place: afterwards pattern is the real folder's name.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder from " + pattern);
    }
    path_ = pattern;
}

TempDirectory::~TempDirectory() {
    // The error code overload reports failure without throwing from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace Testing
