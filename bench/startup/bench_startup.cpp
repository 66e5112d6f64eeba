// Start-up of the program against a bare Qt window of the same size, as
// whole processes: the time from starting the process to its first painted
// frame, and the process's peak resident memory. The target is 1.25 times
// the bare window at most, in both. The runs are interleaved, so that a
// change in the machine's load touches all alike. A third run, for
// reference, is the bare window at Qt's default size.
// Every process runs on one processor, the same for all: the processors of
// a shared virtual machine can differ in speed by half, and where each
// process happened to land would decide the medians.
//
//   bench_startup [runs] [--cpu=N] [--platform=offscreen|xcb]
//       default 15 runs, the first processor this benchmark may use, the
//       offscreen platform; xcb needs a display (xvfb-run -a bench_startup
//       --platform=xcb)

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Sample
{
    double milliseconds = 0;
    double peakMegabytes = 0;
};

std::string besideThis(const char* argv0, const char* name)
{
    std::string path = argv0;
    const auto slash = path.rfind('/');
    return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + name;
}

// The processor the measured processes run on; the benchmark itself runs on
// any, so that reading a child's report never waits for the child.
cpu_set_t measuredCpu;
cpu_set_t ownCpus;

bool runOnce(const std::string& program, Sample* sample, const char* argument = nullptr)
{
    int out[2];
    if (pipe(out) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // The platform's notes on standard error are not what is measured.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char* const args[] = {const_cast<char*>(program.c_str()), const_cast<char*>(argument), nullptr};

    // The child takes the processor set at its start.
    if (sched_setaffinity(0, sizeof measuredCpu, &measuredCpu) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        close(out[0]);
        close(out[1]);
        return false;
    }
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, args, environ);
    sched_setaffinity(0, sizeof ownCpus, &ownCpus);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return false;
    }
    // The first frame is done when the process says so.
    std::string said;
    char buffer[64];
    bool framed = false;
    for (ssize_t n; !framed && (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        said.append(buffer, size_t(n));
        framed = said.find("frame\n") != std::string::npos;
    }
    const auto framedAt = std::chrono::steady_clock::now();
    close(out[0]);

    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !framed)
        return false;
    sample->milliseconds = std::chrono::duration<double, std::milli>(framedAt - start).count();
    sample->peakMegabytes = double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char* argv[])
{
    int runs = 15;
    int cpu = -1;
    std::string platform = "offscreen";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--cpu=", 6) == 0)
            cpu = std::atoi(argv[i] + 6);
        else if (std::strncmp(argv[i], "--platform=", 11) == 0)
            platform = argv[i] + 11;
        else
            runs = std::max(1, std::atoi(argv[i]));
    }
    if (sched_getaffinity(0, sizeof ownCpus, &ownCpus) != 0) {
        std::perror("sched_getaffinity");
        return 1;
    }
    for (int c = 0; cpu < 0 && c < CPU_SETSIZE; ++c) {
        if (CPU_ISSET(c, &ownCpus))
            cpu = c;
    }
    if (cpu < 0 || cpu >= CPU_SETSIZE || !CPU_ISSET(cpu, &ownCpus)) {
        std::fprintf(stderr, "processor %d is not one this benchmark may use\n", cpu);
        return 1;
    }
    CPU_ZERO(&measuredCpu);
    CPU_SET(cpu, &measuredCpu);
    setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    const std::string programPath = besideThis(argv[0], "startup_program");
    const std::string barePath = besideThis(argv[0], "startup_bare");

    std::vector<double> programTimes, bareTimes, fullTimes, programMemory, bareMemory, fullMemory;
    // One unmeasured run of each first, so that all start from a warm disk cache.
    Sample sample;
    if (!runOnce(programPath, &sample) || !runOnce(barePath, &sample) || !runOnce(barePath, &sample, "screen")) {
        std::fprintf(stderr, "cannot run %s or %s\n", programPath.c_str(), barePath.c_str());
        return 1;
    }
    auto measure = [&sample](const std::string& path, const char* argument, std::vector<double>* times,
                             std::vector<double>* memory) {
        if (!runOnce(path, &sample, argument))
            return false;
        times->push_back(sample.milliseconds);
        memory->push_back(sample.peakMegabytes);
        return true;
    };
    // Each round runs the three in a new order: on a machine whose processes
    // start alternately fast and slow (one core busier than the other, say),
    // a fixed order would hand each its own share of the slow starts.
    std::mt19937 random(2011);
    std::array<int, 3> order = {0, 1, 2};
    for (int i = 0; i < runs; ++i) {
        std::shuffle(order.begin(), order.end(), random);
        for (const int which : order) {
            const bool ok = which == 0   ? measure(programPath, nullptr, &programTimes, &programMemory)
                            : which == 1 ? measure(barePath, nullptr, &bareTimes, &bareMemory)
                                         : measure(barePath, "screen", &fullTimes, &fullMemory);
            if (!ok)
                return 1;
        }
    }

    const double pt = median(programTimes), bt = median(bareTimes), ft = median(fullTimes);
    const double pm = median(programMemory), bm = median(bareMemory), fm = median(fullMemory);
    constexpr double target = 1.25;
    std::printf("medians of %d interleaved runs (%s platform, processor %d)\n", runs, platform.c_str(), cpu);
    std::printf("%-34s %10s %12s\n", "", "to frame", "peak memory");
    std::printf("%-34s %8.1f ms %9.1f MB\n", "program", pt, pm);
    std::printf("%-34s %8.1f ms %9.1f MB\n", "bare window, program's size", ft, fm);
    std::printf("%-34s %9.2fx %11.2fx   %s\n", "ratio (target 1.25x at most)", pt / ft, pm / fm,
                pt / ft <= target && pm / fm <= target ? "met" : "NOT MET");
    // For reference: the bare window at Qt's default size.
    std::printf("%-34s %8.1f ms %9.1f MB\n", "bare window, default size", bt, bm);
    std::printf("%-34s %9.2fx %11.2fx\n", "ratio to it", pt / bt, pm / bm);
    return 0;
}
