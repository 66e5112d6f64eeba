// Compiles the field catalogue for the program: reads the JSON, checks it as
// the program would, and writes the compact form the program reads at start.
// The build runs it, so a damaged catalogue fails the build, not the start.
//
//   catalogue_pack <catalogue.json> <catalogue.bin>

#include "model/Catalogue.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <catalogue.json> <catalogue.bin>\n", argv[0]);
        return 2;
    }
    QFile input(QString::fromLocal8Bit(argv[1]));
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(input.errorString()));
        return 1;
    }
    QString error;
    const Catalogue catalogue = Catalogue::fromJson(input.readAll(), &error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(error));
        return 1;
    }
    QSaveFile output(QString::fromLocal8Bit(argv[2]));
    if (!output.open(QIODevice::WriteOnly) || output.write(catalogue.toBinary()) < 0 || !output.commit()) {
        std::fprintf(stderr, "%s: %s\n", argv[2], qPrintable(output.errorString()));
        return 1;
    }
    return 0;
}
