#pragma once

#include <sys/types.h>

#include <string>

namespace Testing {

// An Xvfb server of our own on a display number that was free, for tests that open real windows; stopped at
// destruction. Only local connections: no TCP.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // False when Xvfb is not installed or did not start; `Problem` says why.
    bool Running() const { return !name_.empty(); }
    const std::string& Problem() const { return problem_; }
    // The value for DISPLAY, such as ":3".
    const std::string& Name() const { return name_; }

private:
    // Starts Xvfb on `display`; leaves name_ empty when it does not come up there.
    void Start(int display);

    pid_t pid_ = -1;
    std::string name_;
    std::string problem_;
};

}  // namespace Testing
