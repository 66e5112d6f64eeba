#pragma once

#include <QFrame>

// A section of a sheet: a sunken frame under its caption bar, which screen
// readers know as a group named by that caption, so that they can say which
// section a field stands in.
class SectionFrame : public QFrame
{
    Q_OBJECT

public:
    SectionFrame(const QString& caption, QWidget* parent = nullptr);
};
