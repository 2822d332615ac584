/*
 * Runs a program from the build as a child process and reads its output back, and finds visible X
 * windows by name. Start forks a child that moves into the given directory, sends its stdout and
 * stderr to two fresh files under /tmp, adds the extra environment entries and execs the program
 * with no arguments. Wait polls that child until a deadline and kills it on timeout. Stdout and
 * Stderr read the files, so they hold the whole output only after Wait has returned. Shell_Output
 * runs a command through popen, and Wait_For_Window polls xdotool through it until a window
 * appears or time runs out.
 */
#include "tests/window/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {
// A file that cannot be opened yields an empty string.
std::string Read_File(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
// Numbers each child started by this process, so output files from different calls never share a
// name.
int next_child = 0;
}  // namespace

Child_Process Child_Process::Start(const std::string& program, const std::string& directory,
                                   const std::vector<std::string>& environment) {
    Child_Process child;
    // For example, process 1234 starting its second child writes /tmp/brawler_child_1234_1.out and
    // .err.
    const std::string stem = "/tmp/brawler_child_" + std::to_string(::getpid()) + "_" + std::to_string(next_child++);
    child.stdout_path = stem + ".out";
    child.stderr_path = stem + ".err";
    child.pid = fork();
    if (child.pid == 0) {
        // Exit codes 126 (directory change failed) and 127 (exec failed) reach the parent through
        // Wait as ordinary statuses.
        if (chdir(directory.c_str()) != 0) _exit(126);
        const int out = open(child.stdout_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(child.stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        // Mesa's driver keeps allocations to the end of the process; the leak
        // check belongs to the headless tests, which run the game's own code.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        // putenv keeps the pointer instead of copying the text; the strings stay alive in the
        // child's copy of memory until execl replaces it.
        for (const std::string& entry : environment) putenv(const_cast<char*>(entry.c_str()));
        // The program name is also argv[0], and no other arguments are passed; execl needs the
        // null pointer to end its list.
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

int Child_Process::Wait(int timeout_ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    int status = 0;
    while (true) {
        // With WNOHANG, waitpid returns 0 while the child still runs, so the loop checks about
        // every 20 ms.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Reaping after the kill means the child does not linger as a zombie before the -1 is
            // returned.
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A child killed by a signal also reports -1, the same as a timeout.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Child_Process::Stdout() const { return Read_File(stdout_path); }
std::string Child_Process::Stderr() const { return Read_File(stderr_path); }

std::string Shell_Output(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
        pclose(pipe);
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

std::string Wait_For_Window(const std::string& name, int timeout_ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (std::chrono::steady_clock::now() < deadline) {
        // The ^ and $ anchors make xdotool match the whole name, and head keeps only the first id
        // found. An empty string after the deadline means no such window appeared.
        std::string id = Shell_Output("xdotool search --onlyvisible --name '^" + name + "$' 2>/dev/null | head -n 1");
        if (!id.empty()) return id;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
}
