#pragma once

#include "AfterFirstFrame.h"

#include <QCoreApplication>

#include <cstdio>

// Once the window's first frame is complete, says "frame" on standard
// output, for the benchmark to take the time, and ends the process.
inline void reportFirstFrame(QWidget* window)
{
    afterFirstFrame(window, [] {
        std::fputs("frame\n", stdout);
        std::fflush(stdout);
        QCoreApplication::quit();
    });
}
