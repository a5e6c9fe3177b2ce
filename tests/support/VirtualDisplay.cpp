#include "tests/support/VirtualDisplay.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace Testing {
namespace {

// Whether the server's local socket takes a connection, tried for up to two seconds: a loaded machine can
// report the server ready a moment before clients get through.
bool Accepts(const std::string& display) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = "/tmp/.X11-unix/X" + display;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int probe = socket(AF_UNIX, SOCK_STREAM, 0);
        const bool connected =
            probe >= 0 && connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        if (probe >= 0) {
            close(probe);
        }
        if (connected) {
            return true;
        }
        poll(nullptr, 0, 10);
    }
    return false;
}

}  // namespace

VirtualDisplay::VirtualDisplay() {
    // A display number of its own, not the lowest free one: a server that is shutting down (another test's)
    // removes its socket after freeing its number, which would cut off a new server started on that number.
    unsigned seed = static_cast<unsigned>(getpid()) * 2654435761u;
    for (int attempt = 0; attempt < 20 && name_.empty(); ++attempt) {
        seed = seed * 1103515245u + 12345u;
        problem_.clear();
        Start(100 + static_cast<int>((seed >> 8) % 900));
    }
}

void VirtualDisplay::Start(int display) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        problem_ = std::string("pipe: ") + std::strerror(errno);
        return;
    }
    pid_ = fork();
    if (pid_ == 0) {
        close(pipeEnds[0]);
        // Xvfb writes the display's number to the descriptor once it accepts clients.
        std::string fd = std::to_string(pipeEnds[1]);
        std::string name = ":" + std::to_string(display);
        execlp("Xvfb", "Xvfb", name.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
               "-nolisten", "tcp", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    if (pid_ < 0) {
        close(pipeEnds[0]);
        problem_ = std::string("fork: ") + std::strerror(errno);
        return;
    }
    std::string number;
    pollfd waiting{pipeEnds[0], POLLIN, 0};
    // Xvfb starts in well under a second; ten seconds means it never will.
    while (poll(&waiting, 1, 10000) > 0) {
        char buffer[16];
        ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        number.append(buffer, static_cast<std::size_t>(got));
        if (number.find('\n') != std::string::npos) {
            break;
        }
    }
    close(pipeEnds[0]);
    if (number.empty() || number.find('\n') == std::string::npos) {
        // Taken by another server, or no Xvfb at all.
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        problem_ = "Xvfb did not start (is the xvfb package installed?)";
        return;
    }
    const std::string shown = number.substr(0, number.find('\n'));
    if (!Accepts(shown)) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
        problem_ = "Xvfb on :" + shown + " does not accept connections";
        return;
    }
    name_ = ":" + shown;
}

VirtualDisplay::~VirtualDisplay() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

}  // namespace Testing
