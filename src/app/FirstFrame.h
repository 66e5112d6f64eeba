#pragma once

#include <functional>

class QWidget;

// Runs `then` once, after the window's first frame has been painted whole
// (the call is queued behind the paint pass). Work the first frame does not
// show waits for it this way, so that the window is up sooner.
void afterFirstFrame(QWidget* window, std::function<void()> then);
