#pragma once

#include <functional>

class QWidget;

// Runs `then` once, after the window's first frame has been painted whole
// (the call is queued behind the paint pass): the moment the start-up
// benchmark measures to.
void afterFirstFrame(QWidget* window, std::function<void()> then);
