#include "ReportPreview.h"

#include "CheckList.h"
#include "PreviewPageItem.h"
#include "app/AppDialogs.h"
#include "app/Guard.h"
#include "app/printer/PrinterChoice.h"
#include "print/ReportEngine.h"
#include "print/ReportPainter.h"

#include <QAction>
#include <QComboBox>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr qreal pageGap = 16;
constexpr int zoomPercents[] = {25, 50, 75, 100, 125, 150, 200, 300, 400};

} // namespace

ReportPreview::ReportPreview(PreparedReport report, QWidget* parent, qreal zoom)
    : QDialog(parent,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                  | Qt::WindowCloseButtonHint)
    , m_report(std::move(report))
{
    setWindowTitle(QStringLiteral("Nyomtatási kép"));
    setModal(true);

    auto* toolBar = new QToolBar(this);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_printAction = toolBar->addAction(QIcon::fromTheme(QStringLiteral("document-print")), QStringLiteral("Nyomtatás"));
    m_zoomBox = new QComboBox(toolBar);
    m_zoomBox->setToolTip(QStringLiteral("Nagyítás"));
    for (int percent : zoomPercents)
        m_zoomBox->addItem(QStringLiteral("%1 %").arg(percent), percent / 100.0);
    toolBar->addWidget(m_zoomBox);

    m_view = new QGraphicsView(this);
    m_scene = new QGraphicsScene(m_view);
    m_scene->setBackgroundBrush(Qt::gray);
    m_view->setScene(m_scene);
    m_view->setDragMode(QGraphicsView::ScrollHandDrag);
    m_view->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    m_checkList = new CheckList(this);
    connect(m_checkList, &CheckList::fieldChosen, this, &QDialog::reject);
    auto* body = new QHBoxLayout;
    body->addWidget(m_checkList);
    body->addWidget(m_view, 1);
    m_warnings = new QLabel(this);
    m_warnings->setWordWrap(true);
    m_warnings->setTextFormat(Qt::PlainText);
    m_warnings->setContentsMargins(8, 4, 8, 4);
    m_warnings->setStyleSheet(QStringLiteral("QLabel { background: #fff3c4; color: black; }"));
    m_warnings->setText(
        QStringLiteral("Figyelem! Rövidítse le ezeket a szövegeket, mert nem férnek el teljesen a nyomtatványon:\n")
        + m_report.warnings.join(u'\n'));
    m_warnings->setVisible(!m_report.warnings.isEmpty());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(m_warnings);
    layout->addLayout(body);

    connect(m_printAction, &QAction::triggered, this, &ReportPreview::print);
    connect(m_zoomBox, &QComboBox::currentIndexChanged, this,
            [this](int index) { setZoom(m_zoomBox->itemData(index).toReal()); });

    layOutPages();
    setZoom(zoom);

    // The maximized state needs a window manager to take effect; without one
    // the window would keep its own size, so it takes the work area itself.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(screen->availableGeometry());
    setWindowState(Qt::WindowMaximized);
}

void ReportPreview::layOutPages()
{
    // Pages one under the other, centred, each at its own size.
    const int dotsPerInch = m_view->viewport()->logicalDpiX();
    qreal top = pageGap;
    for (const PreparedPage& page : std::as_const(m_report.pages)) {
        auto* item = new PreviewPageItem(page, dotsPerInch);
        item->setPos(-item->paperSize().width() / 2, top);
        m_scene->addItem(item);
        top += item->paperSize().height() + pageGap;
    }
    m_scene->setSceneRect(m_scene->itemsBoundingRect().adjusted(-pageGap, -pageGap, pageGap, pageGap));
}

void ReportPreview::setZoom(qreal zoom)
{
    m_zoom = zoom;
    m_view->setTransform(QTransform::fromScale(zoom, zoom));
    const QSignalBlocker blocker(m_zoomBox);
    const int index = m_zoomBox->findData(zoom);
    if (index >= 0) {
        m_zoomBox->setCurrentIndex(index);
    } else {
        m_zoomBox->addItem(QStringLiteral("%1 %").arg(qRound(zoom * 100)), zoom);
        m_zoomBox->setCurrentIndex(m_zoomBox->count() - 1);
    }
}

void ReportPreview::printTo(QPagedPaintDevice& printer, int fromPage, int toPage) const
{
    PreparedReport chosen;
    if (fromPage > 0) {
        const qsizetype last = toPage > 0 ? toPage : m_report.pages.size();
        for (qsizetype i = fromPage; i <= last && i <= m_report.pages.size(); ++i)
            chosen.pages.append(m_report.pages.at(i - 1));
    } else {
        chosen.pages = m_report.pages;
    }
    QString reason;
    if (!ReportPainter::printReport(chosen, printer, &reason))
        throw Failure(QStringLiteral("A nyomtatás nem sikerült: %1").arg(reason));
}

void ReportPreview::print()
{
    guarded(this, [&] {
        const auto choice = PrinterChoice::ask(this, windowTitle(), int(m_report.pages.size()));
        if (choice)
            printTo(choice->device(), choice->fromPage(), choice->toPage());
    });
}

void ReportPreview::showErrors(const QStringList& errors, QWidget* parent)
{
    QMessageBox box(QMessageBox::Critical, ReportEngine::errorHeading(), errors.join(u'\n'), QMessageBox::Ok, parent);
    AppDialogs::fitTitle(&box);
    box.exec();
}
