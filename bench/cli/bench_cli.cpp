// Twenty saved returns printed to PDF files one after another, as a
// bookkeeper's shell loop prints them: one process of the program per
// return, from its start to its exit, the PDF written. The target is 0.5 s
// a return at most. For reference, the same twenty in one process that has
// printed before (what is left is the process's own start-up), and the
// program started only to say its version (starting the executable and
// loading its libraries).
// Every process runs on one processor, the same for all (the first this
// benchmark may use; --cpu=N picks another): the processors of a shared
// virtual machine can differ in speed by half.
//
//   bench_cli [--cpu=N] [Google Benchmark's options]

#include "StartedReturn.h"
#include "core/SavedFormPdf.h"
#include "persist/SaveLoadUi.h"
#include "persist/SavedFormCommands.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int returns = 20;
const QString password = QStringLiteral("Pénz-2011");

struct Answering : SaveLoadUi
{
    QString askText(const QString&, const QString&) override { return password; }
    void showInformation(const QString&) override {}
};

// Twenty filled returns of different taxpayers, saved, with the password
// file of the loop.
struct Folder
{
    QTemporaryDir dir;
    QString passwordFile;
    std::vector<QString> saved;
    std::vector<QString> pdfs;

    bool make()
    {
        if (!dir.isValid())
            return false;
        passwordFile = dir.filePath(QStringLiteral("jelszo.txt"));
        QFile file(passwordFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(password.toUtf8() + '\n') <= 0)
            return false;
        file.close();
        for (int i = 1; i <= returns; ++i) {
            StartedReturn r(QLocale(QLocale::Hungarian, QLocale::Hungary));
            r.fill();
            r.model.setText(u"Edit1", QStringLiteral("Ügyfél %1 Kft.").arg(i));
            // Identifiers that pass their checks: the program has nothing to warn of.
            r.model.setText(u"Edit5", QStringLiteral("12345676-2-08"));
            r.model.setText(u"Edit7", QStringLiteral("8376930001"));
            r.model.setText(u"Edit14", QStringLiteral("11773339-15404444-03540004"));
            const QString path = dir.filePath(QStringLiteral("ugyfel%1.txt").arg(i));
            Answering ui;
            if (!SavedFormCommands::save(r.model, ui, path))
                return false;
            saved.push_back(path);
            pdfs.push_back(dir.filePath(QStringLiteral("ugyfel%1.pdf").arg(i)));
        }
        return true;
    }
};

Folder* folder = nullptr;

// Runs the program to its exit, its standard input from a file. True when it
// exited with 0.
bool runProgram(const std::vector<std::string>& arguments, const QString& input)
{
    std::vector<char*> argv;
    std::string program = EZP_PROGRAM;
    argv.push_back(program.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray inputPath = input.toLocal8Bit();
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.isEmpty() ? "/dev/null" : inputPath.constData(),
                                     O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The seconds per return, next to the time of the twenty.
void countReturns(benchmark::State& state)
{
    state.counters["per_return"] =
        benchmark::Counter(returns, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void printFromTheCommandLine(benchmark::State& state)
{
    for (auto _ : state) {
        for (int i = 0; i < returns; ++i) {
            QFile::remove(folder->pdfs[i]);
            if (!runProgram({"--print-pdf", folder->pdfs[i].toStdString(), folder->saved[i].toStdString()},
                            folder->passwordFile)
                || !QFile::exists(folder->pdfs[i])) {
                state.SkipWithError("the program did not print the return");
                return;
            }
        }
    }
    countReturns(state);
}
BENCHMARK(printFromTheCommandLine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

void printInOneProcess(benchmark::State& state)
{
    // The first print of a process reads the template and registers the
    // fonts; the process start-up measured above includes that.
    SavedFormPdf::write(folder->saved[0], password, folder->pdfs[0]);
    for (auto _ : state) {
        for (int i = 0; i < returns; ++i) {
            if (SavedFormPdf::write(folder->saved[i], password, folder->pdfs[i]).outcome
                != SavedFormPdf::Outcome::Written) {
                state.SkipWithError("the return was not printed");
                return;
            }
        }
    }
    countReturns(state);
}
BENCHMARK(printInOneProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

void startForTheVersion(benchmark::State& state)
{
    for (auto _ : state) {
        for (int i = 0; i < returns; ++i) {
            if (!runProgram({"--version"}, QString())) {
                state.SkipWithError("the program did not start");
                return;
            }
        }
    }
    countReturns(state);
}
BENCHMARK(startForTheVersion)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    int cpu = -1;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--cpu=", 6) == 0)
            cpu = std::atoi(argv[i] + 6);
        else
            rest.push_back(argv[i]);
    }
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return 1;
    for (int c = 0; cpu < 0 && c < CPU_SETSIZE; ++c) {
        if (CPU_ISSET(c, &allowed))
            cpu = c;
    }
    if (cpu < 0 || cpu >= CPU_SETSIZE || !CPU_ISSET(cpu, &allowed)) {
        std::fprintf(stderr, "processor %d is not one this benchmark may use\n", cpu);
        return 1;
    }
    // This process and every program it starts.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    sched_setaffinity(0, sizeof one, &one);

    // The saved returns hold Hungarian amounts, which the program reads
    // under Hungarian settings.
    setenv("LC_ALL", "hu_HU.UTF-8", 1);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    Folder made;
    if (!made.make()) {
        std::fprintf(stderr, "cannot make the saved returns\n");
        return 1;
    }
    folder = &made;

    int benchmarkArgc = int(rest.size());
    benchmark::Initialize(&benchmarkArgc, rest.data());
    if (benchmark::ReportUnrecognizedArguments(benchmarkArgc, rest.data()))
        return 1;
    std::printf("processor %d\n", cpu);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
