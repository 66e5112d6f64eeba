#pragma once

#include <QImage>
#include <QLineF>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>

// A piece of a prepared text in one weight.
struct TextRun
{
    QString text;
    bool bold = false;
    bool operator==(const TextRun&) const = default;
};

// A text object with its slots filled in. Rectangles are in report units
// (1/96 inch) from the top-left corner of the printable area.
struct PreparedText
{
    QString name;
    QRectF rect;
    QList<TextRun> runs; // the text with the <b>…</b> markup applied
    QString fontFamily;
    qreal pointSize = 0; // the size it prints at, fitted to the object
    bool bold = false;   // the object's own weight; a bold run is bold too
    bool whiteOnBlack = false;
    qreal sideMargin = 2;
    Qt::Alignment alignment;
    // Set by the preparation where the text needs them to fit: its lines run
    // into the side margins, and have no space between them.
    bool useMargins = false;
    bool tightLines = false;
    // The whole text does not fit even at the smallest size: it prints as far
    // as it fits, ending in "…".
    bool cut = false;
    QStringList slotNames; // the variables filled into it

    // The printed characters, line breaks included, without the markup.
    QString text() const;
    // The warning for a cut text, naming the object and quoting the
    // beginning of the text.
    QString cutWarning() const;
};

struct PreparedLine
{
    QString name; // empty for a full-width rule
    QLineF line;
};

struct PreparedBox
{
    QString name;
    QRectF rect;
    bool greyFill = false;
};

struct PreparedPicture
{
    QString name;
    QRectF rect;
    QImage image;
};

// One printed page: its paper set-up and what goes on it, by kind, each kind
// in template order. Painting goes boxes, lines, pictures, texts, so that a
// grey fill lies under the texts placed on it.
struct PreparedPage
{
    QString name;
    QPageLayout layout;
    QList<PreparedBox> boxes;
    QList<PreparedLine> lines;
    QList<PreparedPicture> pictures;
    QList<PreparedText> texts;

    const PreparedText* text(QStringView objectName) const;
    const PreparedLine* line(QStringView objectName) const;
};

// Where the user mends what a message is about: a field of the return, and
// in the grid a cell of it (column and row as the catalogue counts them).
struct FieldTarget
{
    int field = -1;
    int column = -1;
    int row = -1;
    bool isValid() const { return field >= 0; }
    bool operator==(const FieldTarget&) const = default;
};

// A message about the return for its reader, with the field it is about.
struct ReportNotice
{
    FieldTarget target;
    QString message;
    bool operator==(const ReportNotice&) const = default;
};

struct PreparedReport
{
    QList<PreparedPage> pages;
    // Empty when the preparation succeeded; otherwise its pages are not to
    // be shown.
    QStringList errors;
    // Where the first error is mended, where it is about a field.
    FieldTarget errorTarget;
    // Texts that print cut because they do not fit their objects even at
    // the smallest size, one per field; they do not stop the print.
    QList<ReportNotice> warnings;

    bool succeeded() const { return errors.isEmpty(); }
    const PreparedPage* page(QStringView name) const;
    QStringList pageNames() const;
};
