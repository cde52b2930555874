// Running a program from a benchmark: its exit status, and the most memory it ever held. The
// kernel counts into a program's peak whatever its parent held when it was spawned, so the peak
// is measured by a fresh copy of the benchmark itself (small), which spawns the program and
// reports its peak: call RunMeasurerIfAsked first thing in main.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

// Spawns args with its output thrown away and waits; the exit status (-1 if it did not run or
// was killed) and, when asked, its peak resident memory in kilobytes.
inline int Spawn(const std::vector<std::string>& args, long* peakKilobytes = nullptr) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);  // its log
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (peakKilobytes) *peakKilobytes = usage.ru_maxrss;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

constexpr const char* MeasureFlag = "--measure-peak-of";

// In the fresh copy: runs the program named after the flag and prints "<status> <peak KB>".
inline void RunMeasurerIfAsked(int argc, char** argv) {
    if (argc < 3 || std::strcmp(argv[1], MeasureFlag) != 0) return;
    long peak = 0;
    const int status = Spawn(std::vector<std::string>(argv + 2, argv + argc), &peak);
    std::printf("%d %ld\n", status, peak);
    std::exit(0);
}

// The program's peak memory in megabytes, 0 if it failed.
inline double PeakMegabytes(const std::vector<std::string>& args) {
    std::string command = "/proc/self/exe";
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return 0;
    command.assign(self, size_t(n));
    command = "'" + command + "' " + MeasureFlag;
    for (const std::string& a : args)
        command += " '" + a + "'";
    FILE* out = popen(command.c_str(), "r");
    if (!out) return 0;
    int status = -1;
    long peak = 0;
    const bool read = std::fscanf(out, "%d %ld", &status, &peak) == 2;
    pclose(out);
    return read && status == 0 ? double(peak) / 1024.0 : 0;
}

}  // namespace bench
