#pragma once

#include <QStringList>

struct FieldTarget;
struct PreparedReport;

// What the print command needs of the screen, so that it runs without
// widgets and a test can stand in for the preview.
class PrintUi
{
public:
    virtual ~PrintUi();

    // A failed preparation: its errors, one per line, under the engine's
    // error heading; then the focus goes where the first is mended, where it
    // names a field.
    virtual void showPreparationErrors(const QStringList& errors, const FieldTarget& target) = 0;
    // The modal preview of the prepared pages, from which the user prints;
    // returns when it is closed. zoom is the template's preview zoom, 0 for
    // the width of the widest page.
    virtual void showPreview(const PreparedReport& report, qreal zoom) = 0;
};
