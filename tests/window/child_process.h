// Runs one of the game's programs as a child process in a given directory,
// with its output captured, for the real-window tests.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

struct Child_Process {
    pid_t pid = -1;
    std::string stdout_path;
    std::string stderr_path;

    // Starts `program` in `directory` with extra environment entries ("NAME=value").
    static Child_Process Start(const std::string& program, const std::string& directory,
                               const std::vector<std::string>& environment = {});
    // Waits for the child to end, up to `timeout_ms`; returns its exit status,
    // or -1 after killing it when the time ran out or it died of a signal.
    int Wait(int timeout_ms);
    std::string Stdout() const;
    std::string Stderr() const;
};

// Runs a shell command and returns what it printed (trailing newline removed).
std::string Shell_Output(const std::string& command);
// Polls `xdotool search` for a visible window with exactly this name.
std::string Wait_For_Window(const std::string& name, int timeout_ms);
