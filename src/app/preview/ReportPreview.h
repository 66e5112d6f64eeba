#pragma once

#include "print/PreparedReport.h"

#include <QDialog>

class CheckList;
class QAction;
class QComboBox;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QPagedPaintDevice;

// The preview of a prepared report: a modal window, opened maximized, that
// shows the pages at 100 % and offers exactly two commands, print and zoom.
// Each page keeps its own paper size and orientation on screen, as on paper.
// Texts that print cut are listed above the pages, so that the user can
// shorten them before printing.
class ReportPreview : public QDialog
{
    Q_OBJECT

public:
    // zoom: the initial zoom factor, 1 for 100 %. The window takes the work
    // area of its parent's screen (of the primary one without a parent).
    explicit ReportPreview(PreparedReport report, QWidget* parent = nullptr, qreal zoom = 1.0);

    // A failed preparation: its errors, one per line, in an error box.
    static void showErrors(const QStringList& errors, QWidget* parent);

    const PreparedReport& report() const { return m_report; }
    qreal zoom() const { return m_zoom; }
    void setZoom(qreal zoom);
    QAction* printAction() const { return m_printAction; }
    QComboBox* zoomBox() const { return m_zoomBox; }
    QGraphicsView* view() const { return m_view; }
    // The failed checks of the return beside the pages; choosing one closes
    // the preview.
    CheckList* checkList() const { return m_checkList; }
    // The list of the report's warnings; hidden when there are none.
    QLabel* warningsLabel() const { return m_warnings; }

    // Prints pages fromPage to toPage (from 1; 0 and 0 for every page) on a
    // printer already set up; a printer that refuses throws Failure with the
    // reason.
    void printTo(QPagedPaintDevice& printer, int fromPage = 0, int toPage = 0) const;

public Q_SLOTS:
    // Asks for the printer, the system's default preselected, and prints;
    // a failure shows in the error box.
    void print();

private:
    void layOutPages();

    PreparedReport m_report;
    QAction* m_printAction = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QGraphicsView* m_view = nullptr;
    QLabel* m_warnings = nullptr;
    QGraphicsScene* m_scene = nullptr;
    CheckList* m_checkList = nullptr;
    qreal m_zoom = 1.0;
};
