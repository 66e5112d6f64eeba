#include "Program.h"
#include "StartupHeap.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    StartupHeap::reserve();
    QApplication app(argc, argv);
    Program::setUpApplication();
    Program program;
    program.show();
    return QApplication::exec();
}
