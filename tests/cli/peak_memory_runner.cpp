// Runs a program with a file as standard input and standard output discarded, and prints the
// program's peak resident memory in KiB: `peak_memory_runner INPUT PROGRAM ARGS...`.
//
// A separate small process, because Linux counts the memory of whoever started a program in the
// program's peak when that starter shares or copies its memory (vfork, fork): a test process
// full of Qt would measure itself. This one is tiny, so the figure is the program's own.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: peak_memory_runner INPUT PROGRAM ARGS...\n");
        return 2;
    }
    const pid_t pid = fork();
    if (pid < 0)
        return 2;
    if (pid == 0) {
        const int in = open(argv[1], O_RDONLY);
        const int out = open("/dev/null", O_WRONLY);
        if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0)
            _exit(127);
        execv(argv[2], argv + 2);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status))
        return 2;
    std::printf("%ld %d\n", usage.ru_maxrss, WEXITSTATUS(status));
    return 0;
}
