// The program's start-up as main() makes it, up to its first painted frame.
#include "FirstFrame.h"
#include "app/Program.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Program::setUpApplication();
    const std::unique_ptr<Program> program = Program::make();
    if (!program)
        return 1;
    reportFirstFrame(&program->form());
    program->show();
    return QApplication::exec();
}
