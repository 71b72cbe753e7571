#pragma once

// An X server for benchmarks that show windows: the one in DISPLAY, else an Xvfb of their own
// for as long as the object lives.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

class XDisplay {
public:
    XDisplay()
    {
        if (const char *given = std::getenv("DISPLAY"); given && *given) {
            _name = given;
            return;
        }
        int fds[2];
        if (pipe(fds) != 0)
            return;
        _server = fork();
        if (_server == 0) {
            close(fds[0]);
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, 1);
            dup2(devNull, 2);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24", "-nolisten", "tcp",
                   static_cast<char *>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes the number of the display it took once it accepts connections.
        std::string number;
        char c;
        pollfd pfd{fds[0], POLLIN, 0};
        while (poll(&pfd, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty())
            _name = ":" + number;
    }
    ~XDisplay()
    {
        if (_server > 0) {
            kill(_server, SIGTERM);
            waitpid(_server, nullptr, 0);
        }
    }
    const std::string &name() const { return _name; }

private:
    std::string _name;
    pid_t _server = -1;
};

