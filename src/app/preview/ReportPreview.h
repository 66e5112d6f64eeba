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
// offers exactly two commands, print and zoom. It opens at the top of the
// first page with the widest page filling the window's width; Ctrl and the
// mouse wheel zoom too. Each page keeps its own paper size and orientation
// on screen, as on paper. Texts that print cut are listed above the pages,
// each a link to its field, so that the user can shorten them before
// printing; printing stays possible.
class ReportPreview : public QDialog
{
    Q_OBJECT

public:
    // zoom: the initial zoom factor, 1 for 100 %; 0 (fitWidth) for the width
    // of the widest page. The window takes the work area of its parent's
    // screen (of the primary one without a parent).
    explicit ReportPreview(PreparedReport report, QWidget* parent = nullptr, qreal zoom = fitWidth);

    static constexpr qreal fitWidth = 0;

    // A failed preparation: its errors, one per line, in an error box.
    static void showErrors(const QStringList& errors, QWidget* parent);

    const PreparedReport& report() const { return m_report; }
    // The zoom factor shown, 1 for 100 %.
    qreal zoom() const { return m_zoom; }
    // A factor, or fitWidth.
    void setZoom(qreal zoom);
    // One step of the zoom box up (positive) or down.
    void zoomBy(int steps);
    QAction* printAction() const { return m_printAction; }
    // What the print job (and a PDF written from it) is called.
    void setDocumentName(const QString& name) { m_documentName = name; }
    QString documentName() const { return m_documentName.isEmpty() ? windowTitle() : m_documentName; }
    QComboBox* zoomBox() const { return m_zoomBox; }
    QGraphicsView* view() const { return m_view; }
    // The failed checks of the return beside the pages; choosing one closes
    // the preview.
    CheckList* checkList() const { return m_checkList; }
    // The list of the report's warnings; hidden when there are none.
    QWidget* warningsPanel() const { return m_warnings; }
    // One link per warning, in order.
    const QList<QLabel*>& warningLinks() const { return m_warningLinks; }

    // Prints pages fromPage to toPage (from 1; 0 and 0 for every page) on a
    // printer already set up; a printer that refuses throws Failure with the
    // reason.
    void printTo(QPagedPaintDevice& printer, int fromPage = 0, int toPage = 0) const;

Q_SIGNALS:
    // The user chose a warning: the preview closes, and the field is to
    // take the focus; column and row name a cell of the grid, or are -1.
    void fieldChosen(int field, int column, int row);

public Q_SLOTS:
    // Asks for the printer, the system's default preselected, and prints;
    // a failure shows in the error box.
    void print();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void layOutPages();
    void showZoom(qreal factor);
    qreal widthFactor() const;
    void toFirstPage();

    PreparedReport m_report;
    QAction* m_printAction = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QGraphicsView* m_view = nullptr;
    QWidget* m_warnings = nullptr;
    QList<QLabel*> m_warningLinks;
    QGraphicsScene* m_scene = nullptr;
    CheckList* m_checkList = nullptr;
    qreal m_zoom = 1.0;
    QString m_documentName;
    bool m_fitWidth = false;
};
