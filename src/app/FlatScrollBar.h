#pragma once

#include <QScrollBar>

// The window's scroll bar, drawn flat: a plain groove, a plain handle with a
// thin frame and two solid arrows, in the places and sizes the style gives
// them, so that it behaves exactly as the style's own bar does, in the
// form's design.
class FlatScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit FlatScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
