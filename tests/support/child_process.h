// A program that a test starts beside itself: its standard input and output
// are one socket to the test, its error output stays the test's. Every wait
// for it has a time limit; a child still running at the limit is killed.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace test_process {

using Clock = std::chrono::steady_clock;
inline constexpr std::chrono::seconds kTimeLimit{60};

class ChildProcess {
public:
    // args[0] names the program, looked up on the path when it has no '/'.
    explicit ChildProcess(const std::vector<std::string>& args) {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
            ADD_FAILURE() << "no socket pair for " << args[0];
            return;
        }
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
        ::posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const int failed =
            ::posix_spawnp(&pid_, args[0].c_str(), &actions, nullptr, argv.data(), environ);
        ::posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        socket_ = ends[0];
        if (failed) pid_ = -1;
    }
    ~ChildProcess() { finish(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }

    // Writes one line to the child's input.
    bool send(const std::string& line) {
        const std::string bytes = line + '\n';
        for (size_t done = 0; done < bytes.size();) {
            const ssize_t n =
                ::send(socket_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) return false;
            done += size_t(n);
        }
        return true;
    }

    // The child's next line of output, without its end; none when the child
    // ends its output or the time limit passes first.
    std::optional<std::string> line(Clock::duration limit = kTimeLimit) {
        const auto until = Clock::now() + limit;
        size_t end;
        while ((end = buffer_.find('\n')) == std::string::npos)
            if (!receive(until)) return std::nullopt;
        std::string first = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return first;
    }

    // Ends the child's input, collects the rest of its output and waits for
    // its end. The exit status; none when it died of a signal or ran past the
    // limit (then it is killed).
    std::optional<int> finish(Clock::duration limit = kTimeLimit) {
        if (socket_ < 0) return status_;
        const auto until = Clock::now() + limit;
        ::shutdown(socket_, SHUT_WR);
        while (receive(until)) {
        }
        ::close(socket_);
        socket_ = -1;
        if (pid_ <= 0) return status_;
        int status = 0;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (Clock::now() >= until) {
                ADD_FAILURE() << "the child process ran past its time limit";
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                return status_;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (WIFEXITED(status)) status_ = WEXITSTATUS(status);
        return status_;
    }

    // What the child wrote that no line() took yet (all of it after finish()).
    const std::string& output() const { return buffer_; }

private:
    // Appends what the child writes next; false at the end of its output or
    // at the time limit.
    bool receive(Clock::time_point until) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
        pollfd p{socket_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, int(left.count())) <= 0) return false;
        char chunk[4096];
        const ssize_t n = ::recv(socket_, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        buffer_.append(chunk, size_t(n));
        return true;
    }

    pid_t pid_ = -1;
    int socket_ = -1;
    std::string buffer_;
    std::optional<int> status_;
};

}  // namespace test_process
