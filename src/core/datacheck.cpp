// Checks the data compiled into the program, as the program does at start;
// the build runs it, so that data that do not agree fail the build with the
// culprit named rather than a user's start.
#include "ProgramData.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    // The page template reads its picture and measures nothing: the
    // offscreen platform is enough.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList problems = ProgramData::problems();
    for (const QString& problem : problems)
        std::fprintf(stderr, "data: %s\n", qPrintable(problem));
    return problems.isEmpty() ? 0 : 1;
}
