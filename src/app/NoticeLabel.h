#pragma once

#include <QLabel>

// The line at the window's foot that tells the user what just happened: a
// check that failed as a field was left, a sheet switched off, a save.
// Screen readers read it out as a notification as each text appears,
// whatever has the focus.
class NoticeLabel : public QLabel
{
    Q_OBJECT

public:
    explicit NoticeLabel(QWidget* parent = nullptr);

    // Shows the text, to be read out.
    void showText(const QString& text);

    // How long a text waits before it appears: the event that brings it
    // often moves the focus too, and a screen reader reads out a
    // notification only once it has begun to read out the focus.
    static constexpr int appearAfterMs = 400;
};
