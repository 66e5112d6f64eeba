#include "Program.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Program::setUpApplication();
    // Data that do not agree stop the program here, before anything is typed.
    if (!Program::dataAreSound())
        return 1;
    const std::unique_ptr<Program> program = Program::make();
    if (!program)
        return 1;
    program->show();
    return QApplication::exec();
}
