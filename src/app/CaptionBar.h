#pragma once

#include "Colors.h"

#include <QWidget>

class FormModel;

// A section's caption bar: a gradient fill with the caption on it. A bar of
// the main sheet rests while another section is highlighted; every other bar
// keeps the design's colours.
class CaptionBar : public QWidget
{
    Q_OBJECT

public:
    // panel: the section the bar tops; name: the bar's own component name.
    CaptionBar(FormModel& model, const QString& panel, const QString& name, const QString& caption, int height,
               QWidget* parent = nullptr);

    Colors::Bar colors() const;
    const QString& caption() const { return m_caption; }
    // The font the caption is drawn in at the bar's width: the bar's own,
    // or for a caption wider than the bar, the largest size that fits it.
    QFont captionFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    FormModel& m_model;
    QString m_panel;
    QString m_caption;
    bool m_onMainSheet = false;
    mutable QFont m_fitted;
    mutable int m_fittedWidth = -1; // the width m_fitted is for
};
