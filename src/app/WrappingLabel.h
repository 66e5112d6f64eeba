#pragma once

#include <QHash>
#include <QLabel>

// A label that measures its text as few times as it can. The form has a few
// hundred word-wrapped labels; the layouts ask each for its height at the
// same few widths again and again, and a plain label lays its text out anew
// every time, and five times over for its size hint.
//
// The text is laid out once on its own lines, unwrapped: that gives its
// natural width and height. At any width that holds the natural width the
// height is that one (nothing wraps); only a narrower width needs a layout
// of its own, done once per width.
class WrappingLabel : public QLabel
{
    Q_OBJECT

public:
    explicit WrappingLabel(const QString& text, QWidget* parent = nullptr);

    int heightForWidth(int width) const override;
    // As wide as the longest line, but no wider than eighty average letters;
    // as high as the text is at that width.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Whether the measures below stand for what QLabel would work out: a
    // plain, word-wrapped text (not an empty one, which QLabel measures as no
    // text at all) without margin, indent or frame.
    // Checks the text first: a new text forgets the measures of the old.
    bool measuresItself() const;
    void forgetMeasures() const;
    // The text on its own lines, unwrapped, with the contents margins; only
    // once measuresItself() has said yes.
    QSize unwrapped() const;

    mutable QHash<int, int> m_heights;
    mutable QSize m_unwrapped;
    mutable QSize m_sizeHint;
    mutable QString m_measured; // the text the measures are for
    mutable bool m_richText = false;
};
